/*
 * Polls once a frame and logs on two independent triggers: a changed plane size text at once, and
 * a summary when the summed frame times reach the interval.
 */
#include "app/main/PanelReport.h"

#include "app/main/ReportText.h"
#include "app/sdkfacade/LogText.h"
#include "app/sdkfacade/SDKManager.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "sdk/dadorira/PlaneVisualiser.h"

namespace KvApp {

void PanelReport::Say(const std::string& text) const {
    Engine::Console::Log("[Panel] " + Stamp() + text);
}

void PanelReport::Update() {
    // The remembered text starts empty, so a panel that is still blank is not reported.
    if (const Engine::Text* size = panel ? panel->planeSize.get() : nullptr; size && size->text != shownSize_) {
        shownSize_ = size->text;
        Say("plane size: " + shownSize_);
    }
    since_ += Engine::Time::deltaTime();
    if (since_ < reportEverySeconds) return;
    // Restarts from zero, dropping any overshoot, and does so before the SDK test: without an SDK
    // the next try comes a full interval later.
    since_ = 0.0f;
    SDK::SDKManager* sdk = SDK::SingleClass<SDK::SDKManager>::Instance();
    if (!sdk || !sdk->IsSdkCreated()) return;
    const auto planes = Engine::Object::FindObjectsOfType<Vantrix::ThirdParty::DaDoriraConnector::PlaneVisualiser>();
    std::size_t bodies = 0;
    if (const auto* generator = sdk->BodyController(); generator && generator->gameObject().activeInHierarchy())
        for (const auto& skeleton : generator->SkeletonVisualisers()) bodies += bool(skeleton);
    Say("planes " + std::to_string(planes.size()) + ", plane under the centre " + SDK::TrueFalse(sdk->IsHasPlane()) +
        ", bodies " + std::to_string(bodies));
}

}  // namespace KvApp
