/*
 * Turns generated strokes into labelled grids, trains the classifier on them and formats what the
 * tool writes or prints. Training data takes one path: a stroke becomes a fingertip track, the rig
 * renders it to a picture, and the grid filled from that picture goes into the set with the
 * stroke's label. The held-out strokes come from the same generator with another seed, and the
 * scenario is built from fixed upright marks instead. Nothing is kept between calls, so equal
 * settings start from equal seeds.
 */
#include "tools/marktrainer/MarkTraining.h"

#include <cstdio>

#include "sdk/markrecog/MarkGrid.h"
#include "tools/marktrainer/MarkRig.h"

namespace KvarTools {

using Vantrix::V0::MarkRecog::MarkGrid;

// The two textures and the grid are handed to Fill again for each stroke, so one set of buffers
// serves the whole run. The default settings generate 6 * 400 + 600 = 3000 strokes.
LabelledSet MarkTraining::TrainingSet(const Config& c) {
    LabelledSet set;
    MarkRig rig;
    std::shared_ptr<Engine::Texture2D> crop, resized;
    std::vector<float> grid(MarkGrid::kCells);
    for (const MarkStroke& s : MarkSamples::Strokes(c.seed, c.perMark, c.scribbles, c.maxRotationDeg, c.minSize, c.maxSize)) {
        auto picture = rig.Picture(MarkSamples::Fingertip(s));
        // A stroke whose grid cannot be filled is left out, so the set can be smaller than the
        // number of strokes generated.
        if (!MarkGrid::Fill(picture, crop, resized, grid)) continue;
        set.Add(grid, MarkSamples::Label(s.mark));
    }
    return set;
}

DenseClassifier MarkTraining::Train(const Config& config) {
    return DenseClassifier::Train(TrainingSet(config), config.network);
}

std::vector<std::uint8_t> MarkTraining::ModelBytes(const DenseClassifier& net) {
    return net.ModelBytes({.description = "mark network: 28 x 28 stroke grid to 6 mark scores and no mark",
                           .input = "stroke_grid",
                           .scores = "mark_scores"});
}

// The ranges lie inside the default training ranges (15 of 20 degrees, 0.25..0.95 within
// 0.2..1.0), so the held-out strokes ask for no turn or size beyond what training covers.
std::vector<MarkStroke> MarkTraining::HeldOut(int perMark, int scribbles) {
    return MarkSamples::Strokes(kHeldOutSeed, perMark, scribbles, 15, 0.25, 0.95);
}

nlohmann::json MarkTraining::DrawScenario(std::vector<StrokeTiming>& timings) {
    using Vantrix::V0::MarkRecog::ChannelIds;
    std::vector<MarkStroke> strokes;
    for (int k = 0; k < Vantrix::V0::MarkRecog::MarkCount; ++k) {
        MarkStroke s;
        s.mark = static_cast<ChannelIds>(k);
        s.path = MarkShapes::Mark(s.mark, {.rotationDeg = 0, .aspect = 1, .size = 0.2, .start = 0, .reverse = false});
        s.speed = 0.2;
        s.shake = 0.0015;
        // Each mark gets its own fixed seed, counted from 1, so the scenario's text is the same on
        // every run.
        s.seed = static_cast<std::uint64_t>(k) + 1;
        strokes.push_back(std::move(s));
    }
    return MarkSamples::Scenario(strokes, "A right hand in front of the phone draws a circle, a triangle, a "
                                          "reverse triangle, an eight, a star and a heart in the air, the index "
                                          "finger pointing (the pen pose), opening the hand after each mark.",
                                 timings, 270);
}

std::string MarkTraining::ConfusionTable(const std::vector<int>& truth, const std::vector<int>& predicted) {
    using Vantrix::V0::MarkRecog::MarkName;
    using Vantrix::V0::MarkRecog::MarkOfIndex;
    constexpr int n = Vantrix::V0::MarkRecog::OutputCount;
    int table[n][n] = {};
    // Pairs past the end of the shorter list and classes outside 0..n-1 are not counted; such a
    // class would index outside the table.
    for (std::size_t i = 0; i < truth.size() && i < predicted.size(); ++i)
        if (truth[i] >= 0 && truth[i] < n && predicted[i] >= 0 && predicted[i] < n) ++table[truth[i]][predicted[i]];
    // The 16 blanks stand over the row names, which are padded to 16. Column names are cut and
    // padded to 6 characters to line up with the %6d counts.
    std::string out = "                ";
    char cell[64];
    for (int c = 0; c < n; ++c) {
        std::snprintf(cell, sizeof cell, "%6.6s", std::string(MarkName(MarkOfIndex(c))).c_str());
        out += cell;
    }
    out += "\n";
    for (int r = 0; r < n; ++r) {
        std::snprintf(cell, sizeof cell, "%-16s", std::string(MarkName(MarkOfIndex(r))).c_str());
        out += cell;
        for (int c = 0; c < n; ++c) {
            std::snprintf(cell, sizeof cell, "%6d", table[r][c]);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

}  // namespace KvarTools
