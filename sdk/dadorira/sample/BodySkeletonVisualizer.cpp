#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"

#include "engine/scene/GameObject.h"
#include "sdk/dadorira/BodyMaskHelper.h"

namespace Common {

using Platform::DaDorira::ARCoordinateSystemType;
using Platform::DaDorira::TrackingState;
using Vantrix::ThirdParty::DaDoriraConnector::BodyMask;
using Vantrix::ThirdParty::DaDoriraConnector::BodyMaskHelper;

void BodySkeletonVisualizer::Initialize(std::shared_ptr<Platform::DaDorira::ARBody> body) {
    body_ = std::move(body);
    configuration_ = Platform::DaDorira::ARSession::GetCameraConfiguration();
    camera_ = Engine::Camera::main();
    Update();
}

void BodySkeletonVisualizer::Update() {
    if (!body_) return;
    if (body_->GetTrackingState() == TrackingState::STOPPED) {
        Engine::Object::Destroy(&gameObject());
        return;
    }
    if (body_->GetTrackingState() == TrackingState::TRACKING &&
        body_->GetCoordinateSystemType() == ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA) {
        // The platform's buffer lasts until its next update, which comes before the readers of
        // a later frame: they get a copy, sized by the buffer rather than by the configuration.
        BodyMaskHelper::Publish(BodyMask::Copy(body_->GetMaskConfidence()));
    }
}

}  // namespace Common
