#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARHitResult.h"

namespace Preview {

// The preview scene's controller: every plane new in the frame gets a plane display from
// `planeTemplate` (a Common::TrackedPlaneVisualizer, at the origin, under the controller) and,
// when `planeLabelTemplate` is set, a label object beside it; a tap (first touch beginning while
// the camera tracks) chooses its hit as the plane generator does and leaves a logo from
// `planeLogoTemplate` (plane hits) or `pointLogoTemplate` (feature points) on an anchor made
// there, keeping the newest 17 anchors. Main thread only.
class WorldARController : public Engine::Component {
public:
    static constexpr std::size_t kMaxLogoAnchors = 17;

    std::string planeTemplate = "Prefabs/DaDoriraTrackedPlane";
    std::string planeLabelTemplate;
    std::string planeLogoTemplate = "Prefabs/DaDoriraLogo";
    std::string pointLogoTemplate = "Prefabs/DaDoriraLogo";

    static void DeclareFields(Engine::FieldList<WorldARController>& f) {
        f.Field("planeTemplate", &WorldARController::planeTemplate)
            .Field("planeLabelTemplate", &WorldARController::planeLabelTemplate)
            .Field("planeLogoTemplate", &WorldARController::planeLogoTemplate)
            .Field("pointLogoTemplate", &WorldARController::pointLogoTemplate);
    }

    const std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>>& LogoAnchors() const { return logoAnchors_; }

    // The tap step shared with the scene-mesh preview: places a logo for the first touch that
    // began this frame; `planeLogo` empty means plane hits place nothing.
    static void PlaceLogo(const std::string& planeLogo, const std::string& pointLogo,
                          std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>>& anchors);

protected:
    void Update() override;

private:
    void SpawnPlanes();
    std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>> logoAnchors_;
};

}  // namespace Preview
