#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/input/Touch.h"
#include "platform/dadorira/ARCameraImage.h"
#include "platform/dadorira/ARHitResult.h"
#include "platform/dadorira/ARPointCloud.h"
#include "platform/dadorira/ARSceneMesh.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "platform/dadorira/DaDoriraTypes.h"
#include "platform/dadorira/NativeFrameStore.h"

namespace Platform::DaDorira {

// One frame of the session, as the last update took it: time stamp, camera pose and tracking
// state, the camera image (rendered on first request) and the depth image. Immutable once
// made, except that the camera image is made once on demand. Main thread; the trackables of
// a frame (planes, bodies, ...) are added beside these.
class ARFrame {
public:
    using ImageSource = std::function<std::shared_ptr<const std::vector<std::uint8_t>>()>;

    ARFrame(std::int64_t timestampNs, ARPose pose, TrackingState tracking, DisplayFit fit,
            ImageSource cameraImage, std::shared_ptr<const Depth16Image> depth, std::uintptr_t nativeHandle);

    std::int64_t TimestampNs() const { return timestampNs_; }
    const ARPose& CameraPose() const { return pose_; }
    TrackingState CameraTrackingState() const { return tracking_; }
    // Screen coordinates (u, v pairs; v up) to camera-texture coordinates: the picture is cropped
    // to the screen's aspect ratio around its centre; the sensor is a landscape one (the
    // scenario's phone up is the picture's up in landscape left), so in portrait the picture
    // is turned a quarter clockwise (its top edge at the right of the screen).
    std::array<float, 8> TransformDisplayUvCoords(const std::array<float, 8>& uvs) const;
    // The camera image (not available while the frame has none).
    ARCameraImage AcquireCameraImage() const;
    // The depth image; none when the session's configuration has depth off.
    std::shared_ptr<const Depth16Image> AcquireDepthImage() const { return depth_; }
    // The frame's handle for the native entry points.
    std::uintptr_t NativeHandle() const { return nativeHandle_; }
    // The trackables of type T (ARTrackableRegistry) that changed in this frame; empty once a
    // newer frame was taken.
    template <class T>
    std::vector<std::shared_ptr<T>> GetUpdatedTrackables() const {
        return UpdatedTrackables<T>(timestampNs_);
    }
    // Those of GetUpdatedTrackables that this frame reports for the first time.
    template <class T>
    std::vector<std::shared_ptr<T>> GetNewTrackables() const {
        return NewTrackables<T>(timestampNs_);
    }
    // Hit tests at a screen point (pixels, origin at the top left) or at a touch (the engine's
    // bottom-left origin, turned over here), near to far (ARHitTester); empty unless the session
    // is RUNNING or PAUSED and this is its newest frame.
    std::vector<ARHitResult> HitTest(float x, float y) const;
    std::vector<ARHitResult> HitTest(const Engine::Touch& touch) const;
    // The frame's feature points and scene mesh. Throw DaDoriraException SessionNotRunning
    // unless the session is RUNNING or PAUSED; empty for a frame that is not the newest.
    ARPointCloud AcquirePointCloud() const;
    ARSceneMesh AcquireSceneMesh() const;

private:
    std::int64_t timestampNs_;
    ARPose pose_;
    TrackingState tracking_;
    DisplayFit fit_;
    ImageSource source_;
    std::shared_ptr<const Depth16Image> depth_;
    std::uintptr_t nativeHandle_;
    mutable std::once_flag imageOnce_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> image_;
};

}  // namespace Platform::DaDorira
