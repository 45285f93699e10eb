#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// The point-cloud and scene-mesh demo: with `sceneMesh`, once the session handler exists it
// switches the session to the scene-mesh configuration and the scene-mesh display on; every
// `reportEverySeconds` it tells how many feature points, scene-mesh vertices and triangles,
// tracked-plane displays and logos the scene shows (the point-cloud and preview scenes).
class TrackablesReport : public Engine::Component {
public:
    bool sceneMesh = true;
    float reportEverySeconds = 1.0f;

    static void DeclareFields(Engine::FieldList<TrackablesReport>& f) {
        f.Field("sceneMesh", &TrackablesReport::sceneMesh).Field("reportEverySeconds", &TrackablesReport::reportEverySeconds);
    }

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace KvApp
