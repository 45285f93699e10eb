/*
 * Answers queries about one session frame: its camera image, the mapping from screen to picture
 * coordinates, hit tests, point cloud and scene mesh. The image comes from a source that runs on
 * first request. The spatial queries work on the registry's current context, and only while its
 * timestamp equals this frame's; for another frame they give empty results.
 */
#include "platform/dadorira/ARFrame.h"

#include <algorithm>

#include "platform/dadorira/ARHitTester.h"
#include "platform/dadorira/ARSession.h"

namespace Platform::DaDorira {

ARFrame::ARFrame(std::int64_t timestampNs, ARPose pose, TrackingState tracking, DisplayFit fit,
                 ImageSource cameraImage, std::shared_ptr<const Depth16Image> depth, std::uintptr_t nativeHandle)
    : timestampNs_(timestampNs),
      pose_(pose),
      tracking_(tracking),
      fit_(fit),
      source_(std::move(cameraImage)),
      depth_(std::move(depth)),
      nativeHandle_(nativeHandle) {}

std::array<float, 8> ARFrame::TransformDisplayUvCoords(const std::array<float, 8>& uvs) const {
    using Engine::ScreenOrientation;
    // The sensor is a landscape one: in portrait the picture is turned a quarter clockwise (its
    // top edge at the right of the screen, as the ToF viewers turn depth), upside down a half
    // further.
    const bool portrait = fit_.orientation == ScreenOrientation::Portrait ||
                          fit_.orientation == ScreenOrientation::PortraitUpsideDown;
    // Both shares stay 1 if a size is missing, which also avoids dividing by zero.
    float keepS = 1, keepT = 1;  // share of the screen's width and height the picture spans
    if (fit_.screenWidth > 0 && fit_.screenHeight > 0 && fit_.imageWidth > 0 && fit_.imageHeight > 0) {
        const float screen = static_cast<float>(fit_.screenWidth) / fit_.screenHeight;
        // In portrait the picture lies on its side, so its ratio is inverted. A 1080 x 2400 screen
        // (0.45) with a 1920 x 1080 image (0.5625) gives keepS = 0.8, so s runs from 0.1 to 0.9.
        const float image = portrait ? static_cast<float>(fit_.imageHeight) / fit_.imageWidth
                                     : static_cast<float>(fit_.imageWidth) / fit_.imageHeight;
        if (screen < image)
            keepS = screen / image;
        else
            keepT = image / screen;
    }
    std::array<float, 8> out{};
    for (int i = 0; i < 8; i += 2) {
        // Scales about the centre, so the crop is equal on both sides.
        const float s = 0.5f + (uvs[i] - 0.5f) * keepS;
        const float t = 0.5f + (uvs[i + 1] - 0.5f) * keepT;
        float u = s, v = t;
        switch (fit_.orientation) {
            // The quarter turn swaps the axes, so a crop in s falls on the picture's height: s =
            // 0.1, t = 0 becomes u = 1, v = 0.1.
            case ScreenOrientation::Portrait: u = 1 - t; v = s; break;
            case ScreenOrientation::PortraitUpsideDown: u = t; v = 1 - s; break;
            case ScreenOrientation::LandscapeRight: u = 1 - s; v = 1 - t; break;
            default: break;
        }
        out[i] = u;
        out[i + 1] = v;
    }
    return out;
}

ARCameraImage ARFrame::AcquireCameraImage() const {
    // Later calls share the first call's buffer; releasing one returned image leaves the others
    // readable.
    std::call_once(imageOnce_, [this] {
        if (source_) image_ = source_();
    });
    return ARCameraImage(fit_.imageWidth, fit_.imageHeight, image_);
}

namespace {

bool Tracking() {
    const SessionStatus status = ARSession::Status();
    // A paused session still counts here.
    return status == SessionStatus::RUNNING || status == SessionStatus::PAUSED;
}

// The tracker's view of this frame, when it is the newest.
const ARFrameContext* ContextOf(std::int64_t timestampNs) {
    const ARFrameContext* context = ARTrackableRegistry::Instance().Context();
    return context && context->timestampNs == timestampNs ? context : nullptr;
}

void RequireTracking() {
    if (!Tracking()) throw DaDoriraException(DaDoriraError::SessionNotRunning, "the session is not running");
}

}  // namespace

std::vector<ARHitResult> ARFrame::HitTest(float x, float y) const {
    const ARFrameContext* context = ContextOf(timestampNs_);
    // Gives no hits when the session is not running, where the two Acquire calls below throw.
    if (!Tracking() || !context) return {};
    return ARHitTester::HitTest(*context, x, y);
}

std::vector<ARHitResult> ARFrame::HitTest(const Engine::Touch& touch) const {
    // Flips y, as touches count from the opposite edge: on a 2400 high screen, y = 400 becomes
    // 2000.
    return HitTest(touch.position.x, static_cast<float>(fit_.screenHeight) - touch.position.y);
}

ARPointCloud ARFrame::AcquirePointCloud() const {
    // Checked before the context, so a stopped session throws even for an older frame.
    RequireTracking();
    const ARFrameContext* context = ContextOf(timestampNs_);
    return context ? ARPointCloud::Sample(*context) : ARPointCloud{};
}

ARSceneMesh ARFrame::AcquireSceneMesh() const {
    RequireTracking();
    const ARFrameContext* context = ContextOf(timestampNs_);
    return context ? ARSceneMesh::Build(*context) : ARSceneMesh{};
}

}  // namespace Platform::DaDorira
