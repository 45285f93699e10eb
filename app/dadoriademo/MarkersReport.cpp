#include "app/dadoriademo/MarkersReport.h"

#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "sdk/dadorira/MarkerGenerator.h"
#include "sdk/dadorira/sample/DaDoriraTimeStamp.h"

namespace KvApp {

using Vantrix::ThirdParty::DaDoriraConnector::MarkerGenerator;

void MarkersReport::Start() { StartCoroutine(Run()); }

Engine::Routine MarkersReport::Run() {
    for (;;) {
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        std::string names;
        std::size_t count = 0;
        if (auto* generator = Engine::Object::FindObjectOfType<MarkerGenerator>()) {
            for (const auto& [index, marker] : generator->MarkerVisualisers()) {
                if (!marker || !marker->Image) continue;
                names += (count++ ? ", " : ": ") + marker->Image->GetName();
            }
        }
        std::string stamps;
        if (auto* stamp = Engine::Object::FindObjectOfType<Vantrix::V0::DaDorira::Sample::DaDoriraTimeStamp>()) {
            if (stamp->TextA && stamp->TextB) stamps = "; time stamps " + stamp->TextA->text + " / " + stamp->TextB->text;
        }
        char head[64];
        std::snprintf(head, sizeof head, "[Markers] t=%.2fs markers %zu", Engine::Time::timeAsDouble(), count);
        Engine::Console::Log(head + names + stamps);
    }
}

}  // namespace KvApp
