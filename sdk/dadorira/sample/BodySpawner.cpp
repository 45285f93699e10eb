#include "sdk/dadorira/sample/BodySpawner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"

namespace BodyARSample {

void BodySpawner::Step(const std::string& bodyTemplate, Engine::Transform& parent) {
    const auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    bodies_.clear();
    // The session keeps its frame object until it takes a new one (a video played again brings
    // earlier times back, so the time stamp alone does not tell).
    if (!frame || frame == spawnedFrame_.lock()) return;
    spawnedFrame_ = frame;
    bodies_ = frame->GetNewTrackables<Platform::DaDorira::ARBody>();
    if (bodies_.empty()) return;
    auto tmpl = Engine::Template::Load(bodyTemplate);
    if (!tmpl) return;
    for (const auto& body : bodies_) {
        auto* object = tmpl->Instantiate(Engine::Vector3::zero(), Engine::Quaternion::identity(), &parent);
        if (auto* visualizer = object ? object->GetComponent<Common::BodySkeletonVisualizer>() : nullptr)
            visualizer->Initialize(body);
    }
}

}  // namespace BodyARSample
