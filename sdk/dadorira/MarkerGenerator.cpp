#include "sdk/dadorira/MarkerGenerator.h"

#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/DaDoriraFrameQueries.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

using Platform::DaDorira::ARAugmentedImage;
using Platform::DaDorira::TrackingState;

void MarkerGenerator::Update() {
    auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    if (!frame || DaDoriraFrameQueries::CameraTrackingState() != TrackingState::TRACKING || !MarkersEnabled) {
        HideAll();
        return;
    }
    for (const auto& image : frame->GetUpdatedTrackables<ARAugmentedImage>()) {
        auto found = markers_.find(image->GetDatabaseIndex());
        // A marker destroyed by someone else counts as none.
        if (found != markers_.end() && !found->second) {
            markers_.erase(found);
            found = markers_.end();
        }
        if (image->GetTrackingState() != TrackingState::TRACKING) {
            if (found != markers_.end()) {
                Engine::Object::Destroy(&found->second->gameObject());
                markers_.erase(found);
            }
            continue;
        }
        if (found != markers_.end()) {
            found->second->Image = image;
            continue;
        }
        Spawn(image);
    }
}

void MarkerGenerator::Spawn(const std::shared_ptr<ARAugmentedImage>& image) {
    // The template first: without one no anchor is made, so a missing template does not leave
    // a new anchor behind every frame the picture is reported.
    std::string error;
    auto tmpl = Engine::Template::Load(markerTemplate, error);
    if (!tmpl) {
        Engine::Console::LogError("MarkerGenerator: " + error);
        return;
    }
    auto anchor = Platform::DaDorira::ARAnchor::Create(image->GetCenterPose(), image);
    if (!anchor) return;  // the platform made none: try again when the picture is next reported
    anchors_.push_back(anchor);
    Engine::GameObject* go = tmpl->Instantiate(anchor->GetPose().position, anchor->GetPose().rotation, nullptr);
    if (!go) return;
    auto* visualiser = go->GetComponent<MarkerVisualiser>();
    if (!visualiser) {
        Engine::Console::LogError("MarkerGenerator: the marker template has no MarkerVisualiser");
        Engine::Object::Destroy(go);
        return;
    }
    visualiser->Image = image;
    markers_[image->GetDatabaseIndex()] = Engine::Ref<MarkerVisualiser>(visualiser);
}

void MarkerGenerator::HideAll() {
    for (auto& [index, marker] : markers_)
        if (marker) Engine::Object::Destroy(&marker->gameObject());
    markers_.clear();
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
