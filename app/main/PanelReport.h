#pragma once

#include <string>

#include "app/sdkfacade/AppTest.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace KvApp {

// The debug panel's view for kvar runs, which have no screen to read it from: says whenever
// the panel's plane size text changes (a tap on a plane), and each `reportEverySeconds` how
// many AR planes the facade's plane generator shows, whether the facade finds a plane under the
// screen centre, and how many bodies the facade's body generator follows. It lives on the
// panel's object, so it stays with the panel across scene loads. Main thread.
class PanelReport : public Engine::Component {
public:
    Engine::Ref<SDK::AppTest> panel;
    float reportEverySeconds = 1.0f;

    static void DeclareFields(Engine::FieldList<PanelReport>& f) {
        f.Field("panel", &PanelReport::panel).Field("reportEverySeconds", &PanelReport::reportEverySeconds);
    }

protected:
    void Update() override;

private:
    void Say(const std::string& text) const;

    std::string shownSize_;
    float since_ = 0.0f;
};

}  // namespace KvApp
