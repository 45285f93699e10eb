#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// One entry of the session's image database: a picture the platform can recognise, with its
// physical size (metres). The simulated phone's database is the scenario's image targets.
struct ARAugmentedImageDatabaseEntry {
    std::int32_t index = 0;
    std::string name;
    float extentX = 0, extentZ = 0;
};

// A picture of the image database that the platform found in the world (ARAugmentedImageTracker):
// one trackable per database entry for the session's lifetime. TRACKING while the camera
// recognises it, PAUSED once it has lost it (and while the session is paused), STOPPED when the
// session stops. Main thread only.
//
// The centre pose is in the engine's axes: y out of the picture's face, x along its width (to the
// right as one faces it), z along its height (up); the extents are its physical width (X) and
// height (Z).
class ARAugmentedImage : public ARTrackable {
public:
    static constexpr ARTrackableKind kKind = ARTrackableKind::AugmentedImage;
    static std::unique_ptr<ARTrackableSource> MakeSource();

    ARAugmentedImage(std::uint64_t id, ARAugmentedImageDatabaseEntry entry, const ARPose& center)
        : ARTrackable(kKind, id), entry_(std::move(entry)), center_(center) {}

    std::int32_t GetDatabaseIndex() const { return entry_.index; }
    const std::string& GetName() const { return entry_.name; }
    const ARPose& GetCenterPose() const { return center_; }
    float GetExtentX() const { return entry_.extentX; }
    float GetExtentZ() const { return entry_.extentZ; }

    // --- The tracker's side ---------------------------------------------------------------------
    void Track(std::int64_t frameNs) {
        SetTrackingState(TrackingState::TRACKING);
        MarkUpdated(frameNs);
    }
    void Lose(std::int64_t frameNs) {
        SetTrackingState(TrackingState::PAUSED);
        MarkUpdated(frameNs);
    }

private:
    ARAugmentedImageDatabaseEntry entry_;
    ARPose center_;
};

}  // namespace Platform::DaDorira
