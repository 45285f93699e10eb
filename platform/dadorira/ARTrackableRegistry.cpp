#include "platform/dadorira/ARTrackableRegistry.h"

namespace Platform::DaDorira {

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
    if (paused_) SetPaused(false);
    context_ = context;
    for (Slot& slot : slots_) {
        slot.updated.clear();
        if (slot.source) slot.source->Update(*context_, slot.updated);
    }
}

void ARTrackableRegistry::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (Slot& slot : slots_)
        if (slot.source) slot.source->SetPaused(paused);
}

void ARTrackableRegistry::Clear() {
    context_.reset();
    paused_ = false;
    ++epoch_;
    for (Slot& slot : slots_) slot = Slot{};
}

ARTrackableRegistry::Slot* ARTrackableRegistry::SlotOf(ARTrackableKind kind, SourceFactory make) {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= kKinds || !context_) return nullptr;
    Slot& slot = slots_[i];
    if (!slot.source && make) {
        slot.source = make();
        // A tracker made mid-session starts from what the camera sees now.
        if (slot.source) {
            slot.source->Update(*context_, slot.updated);
            if (paused_) slot.source->SetPaused(true);
        }
    }
    return slot.source ? &slot : nullptr;
}

std::vector<std::shared_ptr<ARTrackable>> ARTrackableRegistry::Updated(ARTrackableKind kind, std::int64_t frameNs,
                                                                       SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    if (!slot || frameNs != context_->timestampNs) return {};
    return slot->updated;
}

std::vector<std::shared_ptr<ARTrackable>> ARTrackableRegistry::All(ARTrackableKind kind, SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    return slot ? slot->source->All() : std::vector<std::shared_ptr<ARTrackable>>{};
}

ARTrackableSource* ARTrackableRegistry::Source(ARTrackableKind kind, SourceFactory make) {
    Slot* slot = SlotOf(kind, make);
    return slot ? slot->source.get() : nullptr;
}

}  // namespace Platform::DaDorira
