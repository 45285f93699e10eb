// kvar_marktrainer [--model FILE] [--draw-scenario FILE]
// Trains the drawn-mark network from generated strokes (fixed seed: the same bytes every run),
// prints the confusion table of held-out strokes drawn through the same rig, and writes the
// model file (assets/Resources/hand_mark.bytes in the tree) and the Draw scene's scenario
// (assets/Scenarios/draw_marks.json).

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/SafeFile.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Player.h"
#include "sdk/markrecog/MarkGrid.h"
#include "tools/marktrainer/MarkRig.h"
#include "tools/marktrainer/MarkTraining.h"

int main(int argc, char** argv) {
    std::string model, drawScenario;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            model = argv[++i];
        } else if (std::strcmp(argv[i], "--draw-scenario") == 0 && i + 1 < argc) {
            drawScenario = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--model FILE] [--draw-scenario FILE]\n", argv[0]);
            return 2;
        }
    }
    try {
        using namespace KvarTools;
        Engine::Player player;
        if (!player.Boot()) {
            std::fprintf(stderr, "the engine did not boot\n");
            return 1;
        }
        Engine::RegisterRenderComponents();
        const MarkTraining::Config config;
        const LabelledSet data = MarkTraining::TrainingSet(config);
        std::printf("training strokes: %zu\n", data.Size());
        const DenseClassifier net = DenseClassifier::Train(data, config.network);

        // The held-out strokes straight through the rig (the quality test plays them through
        // the hand stream as well).
        std::vector<int> truth, predicted;
        {
            MarkRig rig;
            std::shared_ptr<Engine::Texture2D> crop, resized;
            std::vector<float> grid(Vantrix::V0::MarkRecog::MarkGrid::kCells);
            for (const MarkStroke& s : MarkTraining::HeldOut(20, 20)) {
                if (!Vantrix::V0::MarkRecog::MarkGrid::Fill(rig.Picture(MarkSamples::Fingertip(s)), crop, resized, grid))
                    continue;
                truth.push_back(MarkSamples::Label(s.mark));
                predicted.push_back(net.Classify(grid.data()));
            }
        }
        std::printf("%s", MarkTraining::ConfusionTable(truth, predicted).c_str());
        if (!model.empty()) {
            const std::vector<std::uint8_t> bytes = MarkTraining::ModelBytes(net);
            if (auto r = Engine::SafeFile::WriteAtomic(model, bytes); !r) {
                std::fprintf(stderr, "%s\n", r.error.c_str());
                return 1;
            }
            std::printf("wrote %s (%zu bytes)\n", model.c_str(), bytes.size());
        }
        if (!drawScenario.empty()) {
            std::vector<StrokeTiming> timings;
            if (auto r = Engine::SafeFile::WriteAtomic(drawScenario, MarkTraining::DrawScenario(timings).dump(1) + "\n"); !r) {
                std::fprintf(stderr, "%s\n", r.error.c_str());
                return 1;
            }
            std::printf("wrote %s (%zu marks)\n", drawScenario.c_str(), timings.size());
        }
        player.Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
