#include "sdk/dadorira/sample/WorldBodyARController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"

namespace BodyARSample {
namespace {

using Platform::DaDorira::ARSession;

void SetDisplayGeometry(int width, int height) { ARSession::SetDisplayGeometry(width, height); }

}  // namespace

void WorldBodyARController::Start() {
    if (!ScreenChanges) return;
    subscribed_ = ScreenChanges;
    subscribed_->Add(&SetDisplayGeometry);
}

void WorldBodyARController::OnDestroy() {
    // The event outlives the scene: a handler left behind would pile up with every visit.
    if (subscribed_) subscribed_->Remove(&SetDisplayGeometry);
    subscribed_ = nullptr;
}

void WorldBodyARController::Update() {
    const auto frame = ARSession::CurrentFrame();
    bodies_.clear();
    if (!frame || frame->TimestampNs() == spawnedFrameNs_) return;
    spawnedFrameNs_ = frame->TimestampNs();
    bodies_ = frame->GetNewTrackables<Platform::DaDorira::ARBody>();
    if (bodies_.empty()) return;
    auto tmpl = Engine::Template::Load(bodyTemplate);
    if (!tmpl) return;
    for (const auto& body : bodies_) {
        auto* object = tmpl->Instantiate(Engine::Vector3::zero(), Engine::Quaternion::identity(), &transform());
        if (auto* visualizer = object ? object->GetComponent<Common::BodySkeletonVisualizer>() : nullptr)
            visualizer->Initialize(body);
    }
}

}  // namespace BodyARSample
