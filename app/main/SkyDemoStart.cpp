#include "app/main/SkyDemoStart.h"

#include <cstdio>
#include <string>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/sample/AppControllerDaDorira.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace KvApp {

void SkyDemoStart::Awake() {
    auto* facade = SDK::SingleClass<SDK::SDKManager>::Instance();
    facade->Init();
    if (auto* hub = facade->GetComponent<SDK::HandEvent::HandGestureEventsHandle>()) hub->StartStream();
}

void SkyDemoStart::Start() { StartCoroutine(Run()); }

Engine::Routine SkyDemoStart::Run() {
    std::string shown;
    float since = 0;
    for (;;) {
        co_await Engine::WaitForNextFrame{};
        auto* demo = Engine::Object::FindObjectOfType<AppControllerDaDorira>();
        if (!demo) continue;
        if (demo->currentSkyName() != shown) {
            shown = demo->currentSkyName();
            Engine::Console::Log("[SkyDemo] t=" + std::to_string(Engine::Time::time()).substr(0, 4) + "s snap: sky " +
                                 shown);
        }
        since += Engine::Time::deltaTime();
        if (since + 1e-4f < reportEverySeconds) continue;
        since = 0;
        char line[160];
        std::snprintf(line, sizeof line, "[SkyDemo] t=%.1fs sky segmented %d times, mean %.1f ms, sky %s",
                      Engine::Time::time(), demo->runCount(), demo->averageMs(),
                      demo->skyOn() ? demo->currentSkyName().c_str() : "off");
        Engine::Console::Log(line);
    }
}

}  // namespace KvApp
