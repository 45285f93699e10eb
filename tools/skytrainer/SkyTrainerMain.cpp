// kvar_skytrainer [--model FILE] [--check FILE] [--heldout DIR] [--reduced]
// Trains the sky network on generated rooms rendered by the simulated phone (fixed seeds: the
// same bytes every run, whatever the thread count), prints each epoch's loss and the held-out
// frames' intersection over union of the raw network (threshold 0.5), and
//   --model FILE    writes the model (assets/Resources/tflite/sky256.tflite in the tree),
//   --check FILE    compares the trained model with FILE byte for byte (exit status 1 if not),
//   --heldout DIR   writes the held-out scenarios, their sky label pictures and the manifest
//                   (app/sdkfacade/sky/testdata in the tree),
//   --reduced       trains the reproduction test's reduced configuration instead.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/core/SafeFile.h"
#include "app/sdkfacade/sky/SkyMaskIoU.h"
#include "engine/render/ImageIO.h"
#include "tools/skytrainer/SkySamples.h"
#include "tools/skytrainer/SkyTraining.h"

namespace {

using KvarTools::SkyTraining;

// Prints a failed write's error to stderr and returns false, so callers only have to pass the
// failure on.
bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    if (auto r = Engine::SafeFile::WriteAtomic(path, bytes); !r) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return false;
    }
    return true;
}

// Renders every held-out scenario again and stops at the first failed write, leaving the files
// already written in place. Failing to create a directory throws instead, and main's handler turns
// that into exit status 1.
bool WriteHeldOut(const std::filesystem::path& dir, const std::vector<KvarTools::SkyScenario>& heldOut) {
    std::filesystem::create_directories(dir / "scenarios");
    std::filesystem::create_directories(dir / "labels");
    for (const KvarTools::SkyScenario& s : heldOut) {
        // The tests compare the committed files with this exact text, so the indent of 1 and the
        // closing newline must stay the same here and there.
        const std::string text = s.scenario.dump(1) + "\n";
        if (!Write(dir / "scenarios" / s.file, std::vector<std::uint8_t>(text.begin(), text.end()))) return false;
        // Rendered frame k is named after s.frames[k], so Render has to return the frames in the
        // scenario's order, one for each entry.
        const auto frames = KvarTools::SkySamples::Render(s);
        for (size_t k = 0; k < frames.size(); ++k) {
            // Filling with 255 makes alpha opaque from the start; the loop sets only red, green
            // and blue. A 1280 x 720 frame has 921600 labels and so takes 3686400 bytes.
            std::vector<std::uint8_t> rgba(frames[k].sky.size() * 4, 255);
            for (size_t i = 0; i < frames[k].sky.size(); ++i) {
                const std::uint8_t v = frames[k].sky[i] ? 255 : 0;
                rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = v;
            }
            const auto png = Engine::ImageIO::EncodePng(rgba, frames[k].width, frames[k].height);
            if (png.empty() || !Write(dir / "labels" / SkyTraining::LabelFile(s, s.frames[k]), png)) return false;
        }
    }
    // Comes last, so a failed scenario or label returns before the manifest is touched.
    const std::string manifest = SkyTraining::Manifest(heldOut).dump(1) + "\n";
    return Write(dir / "manifest.json", std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
}

}  // namespace

// Trains on every run with valid arguments, even when no output is asked for, then scores, writes
// and checks in that order. Returns 2 for bad arguments, 1 for a failed write, a failed check or
// an exception, and 0 otherwise.
int main(int argc, char** argv) {
    std::string model, check, heldOutDir;
    bool reduced = false;
    for (int i = 1; i < argc; ++i) {
        // An option that lacks its value fails the i + 1 test, falls through to the last branch
        // and prints the usage.
        if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            model = argv[++i];
        } else if (std::strcmp(argv[i], "--check") == 0 && i + 1 < argc) {
            check = argv[++i];
        } else if (std::strcmp(argv[i], "--heldout") == 0 && i + 1 < argc) {
            heldOutDir = argv[++i];
        } else if (std::strcmp(argv[i], "--reduced") == 0) {
            reduced = true;
        } else {
            std::fprintf(stderr, "usage: %s [--model FILE] [--check FILE] [--heldout DIR] [--reduced]\n", argv[0]);
            return 2;
        }
    }
    try {
        const SkyTraining::Config config = reduced ? SkyTraining::Reduced() : SkyTraining::Config{};
        const auto start = std::chrono::steady_clock::now();
        auto seconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        // Takes the same two steps as SkyTraining::Train, with the same configuration, but
        // separately, so that the frame count and rendering time can be printed before training
        // begins.
        const std::vector<KvarTools::SkySample> data = SkyTraining::TrainingSet(config);
        std::printf("training frames: %zu (%.1f s)\n", data.size(), seconds());
        const KvarTools::SkyNetwork net = KvarTools::SkyNetwork::Train(data, config.network, [&](int epoch, double loss) {
            std::printf("epoch %d: loss %.5f (%.1f s)\n", epoch + 1, loss, seconds());
            // Without the flush, output sent to a pipe or file could sit in the buffer for many
            // epochs.
            std::fflush(stdout);
        });
        const std::vector<std::uint8_t> bytes = net.ModelBytes();
        std::printf("model: %zu bytes, digest %016llx\n", bytes.size(),
                    static_cast<unsigned long long>(SkyTraining::Digest(bytes)));

        // The held-out set takes no configuration, so a reduced run is scored on the same frames
        // as a full one.
        const auto heldOut = SkyTraining::HeldOutScenarios();
        // Intersection over union is at most 1, so 1 is the neutral start for the minimum; with no
        // frames the line below prints mean 0 and worst 1.
        double sum = 0, worst = 1;
        int count = 0;
        for (const auto& s : heldOut) {
            for (const auto& f : KvarTools::SkySamples::Render(s)) {
                const KvarTools::SkySample sample = KvarTools::SkySamples::Sample(f);
                std::vector<float> mask = net.Predict(sample);
                // Brings the network's output to a 0 to 255 scale before scoring, so 0.5 becomes
                // 127.5.
                for (float& v : mask) v *= 255.0f;
                const double iou = KvApp::SDK::SkyMaskIoU::Of(mask, sample.label);
                sum += iou, worst = std::min(worst, iou), ++count;
            }
        }
        std::printf("held-out frames: %d, raw network IoU mean %.4f, worst %.4f\n", count, count ? sum / count : 0.0,
                    worst);

        if (!model.empty()) {
            if (!Write(model, bytes)) return 1;
            std::printf("wrote %s\n", model.c_str());
        }
        if (!heldOutDir.empty()) {
            if (!WriteHeldOut(heldOutDir, heldOut)) return 1;
            std::printf("wrote the held-out frames into %s\n", heldOutDir.c_str());
        }
        // Runs after the model is written, so a path given to both options reads back the new
        // bytes. A file that cannot be read is reported as differing.
        if (!check.empty()) {
            std::string why;
            auto committed = Engine::SafeFile::Read(check, why, 64ull << 20);
            if (!committed || std::vector<std::uint8_t>(committed->begin(), committed->end()) != bytes) {
                std::printf("%s differs from the trained model\n", check.c_str());
                return 1;
            }
            std::printf("%s is the trained model byte for byte\n", check.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
