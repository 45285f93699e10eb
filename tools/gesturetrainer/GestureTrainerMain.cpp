// kvar_gesturetrainer [--model FILE] [--scenarios DIR] [--quick]
// Trains the gesture network from the scripted gestures (fixed seed: the same bytes every
// run), writes the model file (assets/Resources/result.bytes in the tree), writes the held-out
// scenarios and their manifest (assets/Scenarios/gestures), and prints the confusion table of
// the held-out windows.

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/SafeFile.h"
#include "tools/gesturetrainer/GestureTraining.h"

int main(int argc, char** argv) {
    std::string model, scenarios;
    for (int i = 1; i < argc; ++i) {
        // The value must follow its option: with `--model` as the last argument, i + 1 < argc
        // fails and the run ends at the usage text with code 2, before any training.
        if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            model = argv[++i];
        } else if (std::strcmp(argv[i], "--scenarios") == 0 && i + 1 < argc) {
            scenarios = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--model FILE] [--scenarios DIR]\n", argv[0]);
            return 2;
        }
    }
    try {
        using KvarTools::GestureTraining;
        const GestureTraining::Config config;
        const KvarTools::GestureDataset data = GestureTraining::TrainingSet(config);
        std::printf("training windows: %zu\n", data.Size());
        // Trains on the set built above instead of calling GestureTraining::Train, which would
        // generate the windows again; this way their count is printed before the training starts.
        const KvarTools::GestureNetwork net = KvarTools::GestureNetwork::Train(data, config.network);
        // Built even when no directory is given, because the confusion table needs them.
        const auto heldOut = GestureTraining::HeldOutScenarios();
        std::printf("%s", GestureTraining::ConfusionTable(net, heldOut).c_str());
        if (!model.empty()) {
            const std::vector<std::uint8_t> bytes = net.ModelBytes();
            // A failed write ends the run with code 1, so the scenarios aren't written after a
            // model that couldn't be saved.
            if (auto r = Engine::SafeFile::WriteAtomic(model, bytes); !r) {
                std::fprintf(stderr, "%s\n", r.error.c_str());
                return 1;
            }
            std::printf("wrote %s (%zu bytes)\n", model.c_str(), bytes.size());
        }
        if (!scenarios.empty()) {
            // This overload throws on failure, and the handler below turns that into a message and
            // code 1. An existing directory is no error.
            std::filesystem::create_directories(scenarios);
            for (const auto& h : heldOut) {
                // The indent of one and the final newline are part of the format: the test
                // compares the files with the same dump byte for byte, so a change here must be
                // made there too.
                if (auto r = Engine::SafeFile::WriteAtomic(std::filesystem::path(scenarios) / h.file,
                                                           h.scenario.dump(1) + "\n");
                    !r) {
                    std::fprintf(stderr, "%s\n", r.error.c_str());
                    return 1;
                }
            }
            // Written after the scenarios, so a failure among them returns before the manifest is
            // replaced.
            if (auto r = Engine::SafeFile::WriteAtomic(std::filesystem::path(scenarios) / "manifest.json",
                                                       GestureTraining::Manifest(heldOut).dump(1) + "\n");
                !r) {
                std::fprintf(stderr, "%s\n", r.error.c_str());
                return 1;
            }
            std::printf("wrote %zu held-out scenarios into %s\n", heldOut.size(), scenarios.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
