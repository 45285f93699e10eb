#include "sdk/dadorira/sample/ObjectPlacement.h"

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventSystem.h"
#include "platform/dadorira/ARPlane.h"
#include "sdk/dadorira/DaDoriraFrameQueries.h"
#include "sdk/dadorira/sample/DaDoriraAnchoredObject.h"

namespace Vantrix::V0::DaDorira::Sample {

using Platform::DaDorira::ARPlane;
using Platform::DaDorira::ARTrackableKind;

void ObjectPlacement::Update() {
    if (Engine::Input::touchCount() < 1) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase != Engine::TouchPhase::Began) return;
    const auto hits = ThirdParty::DaDoriraConnector::DaDoriraFrameQueries::HitTest(touch);
    if (hits.empty()) return;
    auto* events = Engine::EventSystem::current();
    const bool overUi = events && events->IsPointerOverGameObject(touch.fingerId);
    std::shared_ptr<const Engine::Template> tmpl;
    for (const auto& hit : hits) {
        const auto& t = hit.GetTrackable();
        if (!t || t->Kind() != ARTrackableKind::Plane) continue;
        if (!static_cast<const ARPlane&>(*t).IsPoseInPolygon(hit.GetHitPose())) continue;
        if (overUi) continue;
        if (!tmpl) {
            std::string error;
            tmpl = Engine::Template::Load(placedTemplate, error);
            if (!tmpl) {
                Engine::Console::LogError("ObjectPlacement: " + error);
                return;
            }
        }
        Engine::GameObject* placed = tmpl->Instantiate(hit.GetHitPose().position, hit.GetHitPose().rotation);
        auto anchor = hit.CreateAnchor();
        if (auto* anchored = placed ? placed->GetComponent<DaDoriraAnchoredObject>() : nullptr)
            anchored->anchor = std::move(anchor);
        ++placed_;
    }
}

}  // namespace Vantrix::V0::DaDorira::Sample
