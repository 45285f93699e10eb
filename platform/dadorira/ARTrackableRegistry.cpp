/*
 * Holds one slot per trackable kind and hands out what its tracker reports. A tracker is made by
 * the first query for its kind after a frame has begun; from then on BeginFrame advances it and
 * refreshes the slot's updated and added lists. Queries go through SlotOf and find nothing before
 * the first BeginFrame or after Clear.
 */
#include "platform/dadorira/ARTrackableRegistry.h"

#include <algorithm>

namespace Platform::DaDorira {

// Only TRACKING and PAUSED are exchanged, so a STOPPED trackable stays stopped through a pause and
// resume.
void ARTrackableSource::SetPaused(bool paused) {
    for (const auto& t : All()) {
        const TrackingState s = t->GetTrackingState();
        if (paused && s == TrackingState::TRACKING) t->SetTrackingState(TrackingState::PAUSED);
        if (!paused && s == TrackingState::PAUSED) t->SetTrackingState(TrackingState::TRACKING);
    }
}

ARTrackableRegistry& ARTrackableRegistry::Instance() {
    static ARTrackableRegistry registry;
    return registry;
}

void ARTrackableRegistry::BeginFrame(const ARFrameContext& context) {
    // A new frame means the session runs again. The pause is lifted first so that trackers update
    // trackables already back in TRACKING.
    if (paused_) SetPaused(false);
    context_ = context;
    for (Slot& slot : slots_)
        if (slot.source) Advance(slot, *context_);
}

void ARTrackableRegistry::Advance(Slot& slot, const ARFrameContext& context) {
    slot.updated.clear();
    slot.added.clear();
    // Trackers append new trackables to All, oldest first.
    const std::size_t known = slot.source->All().size();
    slot.source->Update(context, slot.updated);
    const auto all = slot.source->All();
    // With 3 known and 5 now, entries 3 and 4 are new. The minimum keeps the start within the list
    // if a tracker has dropped some.
    slot.added.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(known, all.size())), all.end());
}

void ARTrackableRegistry::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (Slot& slot : slots_)
        if (slot.source) slot.source->SetPaused(paused);
}

void ARTrackableRegistry::Clear() {
    // Whoever still holds a trackable of the ended session sees it stopped.
    for (Slot& slot : slots_)
        if (slot.source)
            for (const auto& t : slot.source->All()) t->SetTrackingState(TrackingState::STOPPED);
    context_.reset();
    paused_ = false;
    // The id counter is not reset along with this, so ids stay unique across sessions.
    ++epoch_;
    for (Slot& slot : slots_) slot = Slot{};
}

ARTrackableRegistry::Slot* ARTrackableRegistry::SlotOf(ARTrackableKind kind, SourceFactory make) {
    const auto i = static_cast<std::size_t>(kind);
    // A negative kind becomes a huge index in the cast and is turned away here too.
    if (i >= kKinds || !context_) return nullptr;
    Slot& slot = slots_[i];
    if (!slot.source && make) {
        slot.source = make();
        // A tracker made mid-session starts from what the camera sees now.
        if (slot.source) {
            Advance(slot, *context_);
            // Must follow the advance, since new trackables start as TRACKING and would miss the
            // pause.
            if (paused_) slot.source->SetPaused(true);
        }
    }
    return slot.source ? &slot : nullptr;
}

std::vector<std::shared_ptr<ARTrackable>> ARTrackableRegistry::Updated(ARTrackableKind kind, std::int64_t frameNs,
                                                                       SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    // The slot is tested first: it is null whenever there is no context to read the time stamp
    // from.
    if (!slot || frameNs != context_->timestampNs) return {};
    return slot->updated;
}

std::vector<std::shared_ptr<ARTrackable>> ARTrackableRegistry::Added(ARTrackableKind kind, std::int64_t frameNs,
                                                                     SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    if (!slot || frameNs != context_->timestampNs) return {};
    return slot->added;
}

std::vector<std::shared_ptr<ARTrackable>> ARTrackableRegistry::All(ARTrackableKind kind, SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    return slot ? slot->source->All() : std::vector<std::shared_ptr<ARTrackable>>{};
}

// The registry keeps ownership; the pointer is good until Clear.
ARTrackableSource* ARTrackableRegistry::Source(ARTrackableKind kind, SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    return slot ? slot->source.get() : nullptr;
}

}  // namespace Platform::DaDorira
