#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Air drawing through the SDK facade, for kvar runs: switches the facade's drawing on while the
// scene lives (its HandDraw then draws the fingertip's path in the pen pose), and when a stroke
// ends (the hand held open for `stopSeconds`, or out of view as long) asks the facade for the
// mark of the drawn line (SDKManager::CurMark), logs it with its score and time
// ("[FacadeDraw] t=5.23s mark Circle, score 0.981") and clears the line for the next one.
// Main thread.
class FacadeDrawReport : public Engine::Component {
public:
    float stopSeconds = 0.5f;

    static void DeclareFields(Engine::FieldList<FacadeDrawReport>& f) {
        f.Field("stopSeconds", &FacadeDrawReport::stopSeconds);
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void EndStroke();

    bool drawingOn_ = false;
    bool stroke_ = false;  // the pen pose was seen since the line was last cleared
    float stopHeld_ = 0.0f;
};

}  // namespace KvApp
