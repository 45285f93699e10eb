/*
 * Checks the session, then its frame, then the frame's image, because each step needs the one
 * before; it keeps no state, so the answer holds only for the moment of the call.
 */
#include "app/sdkfacade/DaDoriraCamera.h"

#include "platform/dadorira/ARSession.h"

namespace KvApp::SDK {

bool DaDoriraCameraDeliversImages() {
    using Platform::DaDorira::ARSession;
    if (ARSession::Status() != Platform::DaDorira::SessionStatus::RUNNING) return false;
    std::shared_ptr<const Platform::DaDorira::ARFrame> frame = ARSession::CurrentFrame();
    if (!frame) return false;
    const Platform::DaDorira::ARCameraImage image = frame->AcquireCameraImage();
    return image.IsAvailable() && image.Width() >= 1 && image.Height() >= 1;
}

}  // namespace KvApp::SDK
