#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARAugmentedImage.h"
#include "sdk/dadorira/MarkerVisualiser.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// One marker (a MarkerVisualiser from `markerTemplate`) per picture of the image database that
// the platform recognises, while the camera is tracking and the class-wide MarkersEnabled is
// on. Each frame it walks the pictures updated in the frame: a picture no longer tracked loses
// its marker; a tracked one keeps its marker (which follows it) or gets a new one, placed at a
// new anchor made at the picture's centre, at the scene's root. With the switch off or the
// camera not tracking every marker is destroyed. Main thread, once per frame.
class MarkerGenerator : public Engine::Component {
public:
    // Whether markers are shown; shared by every generator, off until scene data sets it.
    static inline bool MarkersEnabled = false;

    // Editor-set: the marker template (a resource path; it must carry a MarkerVisualiser).
    std::string markerTemplate = "Prefabs/DaDoriraMarker";

    static void DeclareFields(Engine::FieldList<MarkerGenerator>& f) {
        f.Field("markerTemplate", &MarkerGenerator::markerTemplate)
            .ClassField("MarkersEnabled", &MarkerGenerator::MarkersEnabled);
    }

    // The markers shown, by the picture's database index.
    const std::map<std::int32_t, Engine::Ref<MarkerVisualiser>>& MarkerVisualisers() const { return markers_; }
    // The anchors made for markers, oldest first; they are never detached.
    const std::vector<std::shared_ptr<Platform::DaDorira::ARAnchor>>& MarkerAnchors() const { return anchors_; }

protected:
    void Update() override;

private:
    void Spawn(const std::shared_ptr<Platform::DaDorira::ARAugmentedImage>& image);
    void HideAll();

    std::map<std::int32_t, Engine::Ref<MarkerVisualiser>> markers_;
    std::vector<std::shared_ptr<Platform::DaDorira::ARAnchor>> anchors_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
