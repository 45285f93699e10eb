/*
 * Keeps, under one mutex, a count of running feeds and the parameters of the one started last, and
 * hands them out as a copy.
 */
#include "platform/quillbex/TofFeed.h"

namespace Platform::Quillbex {

TofFeed& TofFeed::Instance() {
    static TofFeed feed;
    return feed;
}

void TofFeed::Started(std::int32_t uid, double frameRate, std::int32_t width, std::int32_t height) {
    std::lock_guard lock(mutex_);
    ++state_.running;
    state_.uid = uid;
    // A NaN fails this comparison too, so it becomes 30 just as zero and negative rates do.
    state_.frameRate = frameRate > 0 ? frameRate : 30;
    state_.width = width;
    state_.height = height;
}

// Lowers only the count; uid, rate and size stay those of the last start.
void TofFeed::Stopped() {
    std::lock_guard lock(mutex_);
    if (state_.running > 0) --state_.running;
}

TofFeed::State TofFeed::Current() const {
    std::lock_guard lock(mutex_);
    return state_;
}

}  // namespace Platform::Quillbex
