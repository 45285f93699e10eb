#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dadorira/ARFrameContext.h"
#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/ARTrackableSource.h"

namespace Platform::DaDorira {

// The trackers of the running session, one per kind, made the first time their kind is asked
// for (so a kind nobody uses costs nothing) and then brought forward at every new frame. The
// session feeds it (BeginFrame, SetPaused, Clear); the app side reads it through the typed
// helpers below, ARFrame::GetUpdatedTrackables<T>() and ARSession::GetAllTrackables<T>().
//
// A trackable type T names its kind and how its tracker is made:
//   static constexpr ARTrackableKind kKind = ...;
//   static std::unique_ptr<ARTrackableSource> MakeSource();
// Main thread only.
class ARTrackableRegistry {
public:
    using SourceFactory = std::unique_ptr<ARTrackableSource> (*)();

    static ARTrackableRegistry& Instance();

    // --- Fed by the session ----------------------------------------------------------------------
    // A new frame: every tracker made so far follows it.
    void BeginFrame(const ARFrameContext& context);
    void SetPaused(bool paused);
    // The session stopped (or a new one starts): every tracker and trackable is dropped.
    void Clear();

    // --- Read by the app side ----------------------------------------------------------------------
    // The trackables of `kind` that changed in the frame of `frameNs`: empty for any frame but
    // the newest, and before the session's first frame.
    std::vector<std::shared_ptr<ARTrackable>> Updated(ARTrackableKind kind, std::int64_t frameNs,
                                                      SourceFactory make);
    std::vector<std::shared_ptr<ARTrackable>> All(ARTrackableKind kind, SourceFactory make);
    // Those of Updated that the frame of `frameNs` reported for the first time.
    std::vector<std::shared_ptr<ARTrackable>> Added(ARTrackableKind kind, std::int64_t frameNs, SourceFactory make);
    // The tracker of `kind`, made (and brought to the newest frame) if needed; null before the
    // session's first frame.
    ARTrackableSource* Source(ARTrackableKind kind, SourceFactory make);
    // The newest frame's context; none before the first frame of a session.
    const ARFrameContext* Context() const { return context_ ? &*context_ : nullptr; }
    // Whether the session is paused (its trackables and anchors report PAUSED meanwhile).
    bool Paused() const { return paused_; }
    // Which session the trackers serve: changes at every Clear, so that what a stopped
    // session made can tell it is stopped.
    std::uint64_t Epoch() const { return epoch_; }
    // A new trackable id, unique over every kind within the process.
    std::uint64_t NextId() { return ++lastId_; }

private:
    static constexpr std::size_t kKinds = 5;
    struct Slot {
        std::unique_ptr<ARTrackableSource> source;
        std::vector<std::shared_ptr<ARTrackable>> updated;  // in the newest frame
        std::vector<std::shared_ptr<ARTrackable>> added;    // first seen in the newest frame
    };
    static void Advance(Slot& slot, const ARFrameContext& context);
    Slot* SlotOf(ARTrackableKind kind, SourceFactory make);

    std::optional<ARFrameContext> context_;
    bool paused_ = false;
    std::uint64_t epoch_ = 1;
    std::uint64_t lastId_ = 0;
    std::array<Slot, kKinds> slots_;
};

// Typed views of the registry for a trackable type T (see above).
template <class T>
std::vector<std::shared_ptr<T>> TrackablesAs(const std::vector<std::shared_ptr<ARTrackable>>& list) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (const auto& t : list) out.push_back(std::static_pointer_cast<T>(t));
    return out;
}

template <class T>
std::vector<std::shared_ptr<T>> UpdatedTrackables(std::int64_t frameNs) {
    return TrackablesAs<T>(ARTrackableRegistry::Instance().Updated(T::kKind, frameNs, &T::MakeSource));
}

template <class T>
std::vector<std::shared_ptr<T>> NewTrackables(std::int64_t frameNs) {
    return TrackablesAs<T>(ARTrackableRegistry::Instance().Added(T::kKind, frameNs, &T::MakeSource));
}

template <class T>
std::vector<std::shared_ptr<T>> AllTrackables() {
    return TrackablesAs<T>(ARTrackableRegistry::Instance().All(T::kKind, &T::MakeSource));
}

}  // namespace Platform::DaDorira
