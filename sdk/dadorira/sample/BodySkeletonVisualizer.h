#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARBody.h"
#include "platform/dadorira/ARSession.h"

namespace Common {

// The body sample scenes' visualiser: follows one body, destroys its scene object when the
// body is STOPPED, and while the body is TRACKING in 3D camera coordinates publishes a copy of
// its mask (with the buffer's own size) through BodyMaskHelper. Main thread, once per frame.
class BodySkeletonVisualizer : public Engine::Component {
public:
    // Stores the body, notes the session's camera configuration and the main camera, and runs
    // the frame step at once.
    void Initialize(std::shared_ptr<Platform::DaDorira::ARBody> body);

    const std::shared_ptr<Platform::DaDorira::ARBody>& Body() const { return body_; }

protected:
    void Update() override;

private:
    std::shared_ptr<Platform::DaDorira::ARBody> body_;
    Platform::DaDorira::ARSession::CameraConfiguration configuration_;
    Engine::Ref<Engine::Camera> camera_;
};

}  // namespace Common
