/*
 * Turns scripted gestures into labelled windows and held-out scenarios, and measures a network on
 * the latter. Both generators carry a single random state through the gesture list, so the list's
 * order and the number of draws decide the result. Windows come from running a scenario through
 * GestureSamples, and their labels from comparing the window's time with the performances the
 * script reported.
 */
#include "tools/gesturetrainer/GestureTraining.h"

#include <cstdio>
#include <map>

namespace KvarTools {

using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureName;

GestureDataset GestureTraining::TrainingSet(const Config& config) {
    GestureDataset data;
    std::uint64_t state = config.seed;
    for (GestureIndex g : GestureScripts::Gestures()) {
        // Others gets twice the variants: 60 against 30 with the default configuration.
        const int variants = g == GestureIndex::Others ? config.variantsPerGesture * 2 : config.variantsPerGesture;
        for (int k = 0; k < variants; ++k) {
            const Variation v = Variation::Draw(state);
            std::vector<Performance> performances;
            // The 4.0 is the length of ordinary movement and matters for Others.
            const nlohmann::json scenario = GestureScripts::Scenario({g}, v, performances, 4.0);
            for (const GestureWindow& w : GestureSamples::Run(scenario, v.left, v.deviceAngle)) {
                const int label = GestureSamples::Label(w.t, performances);
                // A negative label marks a window too ambiguous to teach. With a motion from 1.0
                // to 1.6 s, a window at 1.3 s gives -1 and is dropped.
                if (label >= 0) data.Add(w.input, label);
            }
        }
    }
    return data;
}

GestureNetwork GestureTraining::Train(const Config& config) {
    return GestureNetwork::Train(TrainingSet(config), config.network);
}

std::vector<GestureTraining::HeldOut> GestureTraining::HeldOutScenarios() {
    std::vector<HeldOut> out;
    std::uint64_t state = kHeldOutSeed;
    for (GestureIndex g : GestureScripts::Gestures()) {
        if (g == GestureIndex::Others) continue;
        for (int k = 1; k <= 3; ++k) {
            HeldOut h;
            Variation v = Variation::Draw(state);
            // Overridden after the draw, so the generator advances as usual; ConfusionTable
            // replays these scenarios with angle 0.
            v.deviceAngle = 0;
            h.left = v.left;
            h.scenario = GestureScripts::Scenario({g}, v, h.performances);
            std::string name = GestureName(g);
            // The cast matters because std::tolower is undefined for negative char values.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            h.file = name + "_" + std::to_string(k) + ".json";
            h.scenario["description"] = std::string("Held-out gesture scenario: ") + GestureName(g) + ", variant " +
                                        std::to_string(k) + ".";
            out.push_back(std::move(h));
        }
    }
    HeldOut calm;
    Variation v = Variation::Draw(state);
    v.deviceAngle = 0;
    // Matches calm.left, which keeps its default of false and tells the replay which hand to
    // expect.
    v.left = false;
    calm.file = "no_gesture.json";
    calm.scenario = GestureScripts::Scenario({GestureIndex::Others}, v, calm.performances, 60.0);
    calm.scenario["description"] = "One minute of ordinary hand movement with no gesture.";
    out.push_back(std::move(calm));
    return out;
}

nlohmann::json GestureTraining::Manifest(const std::vector<HeldOut>& scenarios) {
    nlohmann::json list = nlohmann::json::array();
    for (const HeldOut& h : scenarios) {
        // One entry per performance, so a scenario with two would appear twice under the same file
        // name.
        for (const Performance& p : h.performances)
            list.push_back({{"file", h.file}, {"gesture", GestureName(p.gesture)}, {"start", p.start}, {"end", p.end}});
    }
    return list;
}

std::string GestureTraining::ConfusionTable(const GestureNetwork& net, const std::vector<HeldOut>& scenarios) {
    const auto& gestures = GestureScripts::Gestures();
    std::map<int, std::map<int, int>> table;
    for (const HeldOut& h : scenarios) {
        for (const GestureWindow& w : GestureSamples::Run(h.scenario, h.left, 0)) {
            const int label = GestureSamples::Label(w.t, h.performances);
            if (label >= 0) ++table[label][net.Classify(w.input.data())];
        }
    }
    std::string text = "held-out windows: rows performed, columns estimated\n";
    char cell[32];
    text += "            ";
    // Names are cut or padded to six characters to sit above the %6d counts; the 12 blanks before
    // them match the row names' width.
    for (GestureIndex g : gestures) std::snprintf(cell, sizeof cell, "%6.6s", GestureName(g)), text += cell;
    text += "  other\n";
    for (GestureIndex row : gestures) {
        std::snprintf(cell, sizeof cell, "%-12.12s", GestureName(row));
        text += cell;
        // Counts estimates outside the scripted gestures, which have no column of their own, so
        // that a row still adds up to its number of labelled windows.
        int rest = 0;
        auto& counts = table[static_cast<int>(row)];
        for (auto& [col, n] : counts) {
            bool listed = false;
            for (GestureIndex g : gestures) listed |= static_cast<int>(g) == col;
            if (!listed) rest += n;
        }
        for (GestureIndex col : gestures) {
            std::snprintf(cell, sizeof cell, "%6d", counts[static_cast<int>(col)]);
            text += cell;
        }
        std::snprintf(cell, sizeof cell, "%7d\n", rest);
        text += cell;
    }
    return text;
}

}  // namespace KvarTools
