#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Tells on the console, every `reportEverySeconds`, what the hand display shows of each hand:
// whether its rigged hand is posed, at what alpha and where its wrist is, and whether its
// skeleton (HandModel) is drawn. Main thread.
class HandDisplayReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<HandDisplayReport>& f) {
        f.Field("reportEverySeconds", &HandDisplayReport::reportEverySeconds);
    }

protected:
    void Start() override;

private:
    Engine::Routine Report();
};

}  // namespace KvApp
