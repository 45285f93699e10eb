#include "app/main/SkySceneReport.h"

#include <cstdio>

#include "app/sdkfacade/SkyData.h"
#include "app/sdkfacade/skyscene/AnimalCtrl.h"
#include "app/sdkfacade/skyscene/SkyChangeView.h"
#include "app/sdkfacade/skyscene/SkyDemoController.h"
#include "app/sdkfacade/skyscene/SkyTest.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"

namespace KvApp {

void SkySceneReport::Update() {
    since_ += Engine::Time::deltaTime();
    if (since_ + 1e-4f < reportEverySeconds) return;
    since_ = 0;
    const float t = Engine::Time::time();
    char line[200];
    if (auto* view = Engine::Object::FindObjectOfType<Sky::SkyChangeView>()) {
        const auto& record = view->skyData();
        const double share = record ? record->SkyProportion() : 0.0;
        const auto* whale = dynamic_cast<const Sky::AnimalCtrl*>(view->skyEffect());
        std::snprintf(line, sizeof line, "[SkyScene] t=%.1fs sky alpha %.2f, sky share %.2f, whale %s, textures %s", t,
                      view->mixedAlphAm(), share, !whale ? "none" : whale->whaleShown() ? "shown" : "hidden",
                      view->texturesBound() ? "waiting" : "bound");
        Engine::Console::Log(line);
    }
    for (auto* demo : Engine::Object::FindObjectsOfType<Sky::SkyDemoController>()) {
        std::snprintf(line, sizeof line, "[SkyDemo] t=%.1fs segmented %d times, picture %dx%d, sky alpha %.2f", t,
                      demo->segmentCount(), demo->frameWidth(), demo->frameHeight(), demo->lastAlpha());
        Engine::Console::Log(line);
    }
    if (auto* test = Engine::Object::FindObjectOfType<Sky::SkyTest>()) {
        const auto& record = test->binder().skyData();
        std::snprintf(line, sizeof line, "[SkyTest] t=%.1fs record %s, textures %s", t,
                      record && record->colorTexture ? "with a picture" : "none",
                      test->binder().texturesBound() ? "waiting" : "bound");
        Engine::Console::Log(line);
    }
}

}  // namespace KvApp
