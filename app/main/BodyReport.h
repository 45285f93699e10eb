#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/dadorira/ARFaceMeshManager.h"
#include "sdk/dadorira/BodyGenerator.h"

namespace KvApp {

// Tells on the console, every `reportEverySeconds`, what the body scene shows: the bodies the
// generator follows with the first one's neck in the world, the mask uploaded last (size and
// body pixels) and whether the face mesh shows a face.
class BodyReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    Engine::Ref<Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator> generator;
    Engine::Ref<ARFaceMeshManager> faceMesh;
    static void DeclareFields(Engine::FieldList<BodyReport>& f) {
        f.Field("reportEverySeconds", &BodyReport::reportEverySeconds)
            .Field("generator", &BodyReport::generator)
            .Field("faceMesh", &BodyReport::faceMesh);
    }

protected:
    void Start() override;

private:
    Engine::Routine Report();
};

}  // namespace KvApp
