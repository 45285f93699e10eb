/*
 * Turns a recogniser's score list into one mark: {0.2, 0.3, 0.9} picks index 2, which is the last
 * class, so the result is None with score 0.9.
 */
#include "app/sdkfacade/MarkResult.h"

namespace KvApp::SDK {

MarkResult MarkResult::FromLevels(std::shared_ptr<const std::vector<float>> levels) {
    if (!levels || levels->empty()) return {};
    float best = 0.0f;
    std::size_t index = 0;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        if ((*levels)[i] > best) {
            best = (*levels)[i];
            index = i;
        }
    }
    MarkResult result;
    // Read from the list rather than from best: when no score is positive, best is still 0 while
    // the result carries the real first score.
    result.score = (*levels)[index];
    result.mark = index + 1 == levels->size() ? ChannelIds::None : static_cast<ChannelIds>(index);
    result.levels = std::move(levels);
    return result;
}

}  // namespace KvApp::SDK
