/*
 * Puts a display on each newly found plane and a logo where the user taps. Update handles the
 * session frame's new planes first, then the first touch. Both paths load their templates through
 * Load at the moment of use and take a null result to mean there is nothing to show. PlaceLogo is
 * static and works on the anchor queue it is handed, so Update passes in the controller's own.
 */
#include "sdk/dadorira/sample/WorldARController.h"

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/ARDiscoveryLogoVisualizer.h"
#include "sdk/dadorira/DaDoriraFrameQueries.h"
#include "sdk/dadorira/TrackedPlaneVisualizer.h"

namespace Preview {
namespace {

using Platform::DaDorira::ARTrackableKind;
using Vantrix::ThirdParty::DaDoriraConnector::DaDoriraFrameQueries;

// An empty path is a valid setting and gives null without a log line; a load that fails also gives
// null but logs the reason.
std::shared_ptr<const Engine::Template> Load(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string error;
    auto tmpl = Engine::Template::Load(path, error);
    if (!tmpl) Engine::Console::LogError("Preview: " + error);
    return tmpl;
}

}  // namespace

void WorldARController::Update() {
    SpawnPlanes();
    PlaceLogo(planeLogoTemplate, pointLogoTemplate, logoAnchors_);
}

void WorldARController::SpawnPlanes() {
    auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    if (!frame) return;
    const auto planes = frame->GetNewTrackables<Platform::DaDorira::ARPlane>();
    // Leaving here means templates are loaded only on frames that bring new planes, once for the
    // whole batch.
    if (planes.empty()) return;
    auto plane = Load(planeTemplate);
    auto label = Load(planeLabelTemplate);
    for (const auto& p : planes) {
        if (plane)
            if (auto* go = plane->Instantiate(Engine::Vector3(), Engine::Quaternion::identity(), &transform()))
                if (auto* v = go->GetComponent<Common::TrackedPlaneVisualizer>()) v->Initialize(p);
        if (label) label->Instantiate(Engine::Vector3(), Engine::Quaternion::identity(), &transform());
    }
}

void WorldARController::PlaceLogo(const std::string& planeLogo, const std::string& pointLogo,
                                  std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>>& anchors) {
    if (DaDoriraFrameQueries::CameraTrackingState() != Platform::DaDorira::TrackingState::TRACKING) return;
    if (Engine::Input::touchCount() < 1) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    // Only the frame in which the finger lands counts, so holding or dragging it places no further
    // logos.
    if (touch.phase != Engine::TouchPhase::Began) return;
    const auto hit = DaDoriraFrameQueries::ChooseTapHit(DaDoriraFrameQueries::HitTest(touch));
    if (!hit) return;
    const bool onPlane = hit->GetTrackable()->Kind() == ARTrackableKind::Plane;
    // Loaded before the anchor is made, so a missing template neither creates an anchor nor pushes
    // out an old one.
    auto tmpl = Load(onPlane ? planeLogo : pointLogo);
    if (!tmpl) return;
    auto anchor = hit->CreateAnchor();
    if (!anchor) return;
    // With 17 anchors held, the oldest is detached and dropped, leaving 16, and the new one makes
    // 17 again.
    if (anchors.size() >= kMaxLogoAnchors) {
        anchors.front()->Detach();
        anchors.pop_front();
    }
    Engine::GameObject* logo = tmpl->Instantiate(anchor->GetPose().position, anchor->GetPose().rotation);
    // The visualizer must get the anchor before the push below, which moves the pointer away and
    // leaves it null.
    if (auto* v = logo ? logo->GetComponent<Common::ARDiscoveryLogoVisualizer>() : nullptr) v->Initialize(anchor);
    anchors.push_back(std::move(anchor));
}

}  // namespace Preview
