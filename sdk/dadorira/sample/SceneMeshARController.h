#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARAnchor.h"

namespace Preview {

// The scene-mesh preview's controller: WorldARController's tap step with only the feature-point
// logo (plane hits place nothing). Main thread only.
class SceneMeshARController : public Engine::Component {
public:
    std::string pointLogoTemplate = "Prefabs/DaDoriraLogo";

    static void DeclareFields(Engine::FieldList<SceneMeshARController>& f) {
        f.Field("pointLogoTemplate", &SceneMeshARController::pointLogoTemplate);
    }

    const std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>>& LogoAnchors() const { return logoAnchors_; }

protected:
    void Update() override;

private:
    std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>> logoAnchors_;
};

}  // namespace Preview
