#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARTrackable.h"
#include "sdk/dadorira/PlaneGenerator.h"

namespace KvApp {

// The planes demo: once the platform's session runs it switches the plane generator
// ("DaDorira/Planes") on for `planeKind` with its planes drawn, puts a label with the plane's
// semantic label over every plane shown (facing the camera), places a logo from `logoTemplate`
// on the anchor of every tap that hits a plane, and tells every `reportEverySeconds` which
// planes are shown and how many taps landed. Its tap listener is removed when it is destroyed.
class PlaneTapDemo : public Engine::Component {
public:
    std::int32_t planeKind = 5;  // PlaneFacing::Unlimited
    std::string logoTemplate = "Prefabs/DaDoriraLogo";
    bool labels = true;
    float reportEverySeconds = 1.0f;

    static void DeclareFields(Engine::FieldList<PlaneTapDemo>& f) {
        f.Field("planeKind", &PlaneTapDemo::planeKind)
            .Field("logoTemplate", &PlaneTapDemo::logoTemplate)
            .Field("labels", &PlaneTapDemo::labels)
            .Field("reportEverySeconds", &PlaneTapDemo::reportEverySeconds);
    }

    // The word shown over a plane of this semantic label.
    static std::string LabelText(std::int32_t semanticLabel);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine Run();
    void OnPlaneClick(std::shared_ptr<Platform::DaDorira::ARAnchor> anchor,
                      std::shared_ptr<Platform::DaDorira::ARTrackable> trackable);
    void UpdateLabels();

    Engine::Ref<Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator> generator_;
    std::map<std::uint64_t, Engine::Ref<Engine::GameObject>> labels_;  // by plane id
    int taps_ = 0;
    bool listening_ = false;
};

}  // namespace KvApp
