/*
 * Works out which frames of one stream fall due in a time interval and what the stream's faults do
 * to them. Due walks the frame numbers by their rounded time stamps and asks Delivered about each,
 * which puts every kept fault to Selects. Nothing changes after construction, so the answer for a
 * frame does not depend on earlier queries.
 */
#include "platform/device/FrameSchedule.h"

#include <algorithm>
#include <cmath>

#include "platform/device/NoiseHash.h"

namespace kvar::device {

FrameSchedule::FrameSchedule(double frameRate, StreamKind stream, const std::vector<Fault>& faults,
                             uint64_t seed)
    : frameRate_(frameRate > 0 ? frameRate : 30), stream_(stream), seed_(seed) {
    for (const Fault& f : faults) {
        if (std::find(f.streams.begin(), f.streams.end(), stream) != f.streams.end()) {
            faults_.push_back(f);
        }
    }
}

int64_t FrameSchedule::TimestampOf(int64_t frame) const {
    return static_cast<int64_t>(std::llround(static_cast<double>(frame) * 1e9 / frameRate_));
}

bool FrameSchedule::Selects(const Fault& f, int64_t frame, int64_t ts) const {
    if (!f.frames.empty()) {
        return std::find(f.frames.begin(), f.frames.end(), frame) != f.frames.end();
    }
    if (f.start >= 0) {
        const int64_t from = static_cast<int64_t>(std::llround(f.start * 1e9));
        const int64_t until = static_cast<int64_t>(std::llround((f.start + f.duration) * 1e9));
        return ts >= from && ts < until;
    }
    if (f.every > 0) return frame >= f.offset && (frame - f.offset) % f.every == 0;
    if (f.probability > 0) {
        // The draw is a hash of seed, stream and frame number, so asking again gives the same
        // answer. Dropping 11 bits leaves 53, which the factor 2^-53 scales to [0, 1) exactly.
        const uint64_t h =
            noise::Mix64(noise::Mix64(seed_ ^ 0xfa017ULL ^ (static_cast<uint64_t>(stream_) << 56)) ^
                         static_cast<uint64_t>(frame));
        return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0) < f.probability;
    }
    return false;
}

bool FrameSchedule::Delivered(int64_t frame, FrameTick* tick) const {
    const int64_t ts = TimestampOf(frame);
    FrameTick t{frame, ts, false, 0, 0};
    for (const Fault& f : faults_) {
        if (!Selects(f, frame, ts)) continue;
        // Withholding wins over any size fault, and tick is then left untouched. Of several size
        // faults on one frame the last in the list counts.
        if (f.kind == FaultKind::Stall || f.kind == FaultKind::Drop) return false;
        t.wrongSize = true;
        t.faultWidth = f.width;
        t.faultHeight = f.height;
    }
    if (tick) *tick = t;
    return true;
}

// An afterNs of -1 includes frame 0, whose stamp is 0; an afterNs of 0 starts at frame 1.
std::vector<FrameTick> FrameSchedule::Due(int64_t afterNs, int64_t untilNs) const {
    std::vector<FrameTick> out;
    if (untilNs <= afterNs || untilNs < 0) return out;
    // First candidate from the rate, corrected against the exact rounding of TimestampOf.
    int64_t n = std::max<int64_t>(
        0, static_cast<int64_t>(std::floor(static_cast<double>(afterNs) * frameRate_ / 1e9)) - 1);
    while (TimestampOf(n) <= afterNs) ++n;
    while (n > 0 && TimestampOf(n - 1) > afterNs) --n;
    for (; TimestampOf(n) <= untilNs; ++n) {
        FrameTick t;
        if (Delivered(n, &t)) out.push_back(t);
    }
    return out;
}

}  // namespace kvar::device
