#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dadorira/ARFrameContext.h"
#include "platform/dadorira/ARTrackable.h"

namespace Platform::DaDorira {

// The tracker of one kind of trackable: it follows the simulated world over the frames of one
// session and keeps that kind's trackables. The session's registry (ARTrackableRegistry) makes
// one per kind the first time the kind is asked for, and drops it when the session stops.
// Main thread only.
class ARTrackableSource {
public:
    virtual ~ARTrackableSource() = default;

    // Brings the trackables to the new frame `context` describes (frames only move forward) and
    // appends to `updated` those that changed in it: new ones, moved or grown ones, and those
    // whose tracking state changed (stopped ones are reported once, in the frame they stop).
    virtual void Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) = 0;
    // Every trackable of the session so far, stopped ones included, oldest first.
    virtual std::vector<std::shared_ptr<ARTrackable>> All() const = 0;
    // The session paused (true) or went on (false); trackers report their trackables as PAUSED
    // meanwhile. The default changes every tracking trackable's state.
    virtual void SetPaused(bool paused);
};

}  // namespace Platform::DaDorira
