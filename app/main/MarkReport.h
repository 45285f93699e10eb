#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/markrecog/HandBrush.h"

namespace KvApp {

// Tells on the console which mark the hand drew: when the brush ends a stroke, the mark
// camera's picture is read back and handed to the mark recognition manager, and the winning
// mark is logged with its score and time ("[MarkReport] t=5.23s mark Circle, score 0.981").
// A RawImage on this object shows the mark camera's live picture while a stroke is drawn and
// the picture recognised (turned by the device's rotation) after it ends. Main thread.
class MarkReport : public Engine::Component {
public:
    Engine::Ref<Vantrix::V0::MarkRecog::HandBrush> brush;
    Engine::Ref<Engine::Camera> markCamera;

    static void DeclareFields(Engine::FieldList<MarkReport>& f) {
        f.Field("brush", &MarkReport::brush).Field("markCamera", &MarkReport::markCamera);
    }

    void Started();
    void Stopped();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace KvApp
