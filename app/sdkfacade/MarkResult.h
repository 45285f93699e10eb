#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "sdk/markrecog/MarkRecogTypes.h"

namespace KvApp::SDK {

// The mark classes of the mark recogniser, in the order of its scores: the SDK's own.
using ChannelIds = Vantrix::V0::MarkRecog::ChannelIds;

// Listeners told the score of a recognised circle (main thread).
using MarkCallback = Engine::Event<void(float score)>;

// The recognised mark of a drawn stroke. The default names Circle with score 0: callers look
// at the score.
struct MarkResult {
    ChannelIds mark = ChannelIds::Circle;
    float score = 0.0f;
    std::shared_ptr<const std::vector<float>> levels;

    // The first strictly highest positive score wins (index 0 when none is above 0); the last
    // class stands for no mark (None). Null or empty levels give the default result.
    static MarkResult FromLevels(std::shared_ptr<const std::vector<float>> levels);
};

}  // namespace KvApp::SDK
