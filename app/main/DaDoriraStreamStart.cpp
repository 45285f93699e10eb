/*
 * Waits in a coroutine until the platform session can feed the ToF stream, starts that stream
 * once, and then counts arriving frames for as long as the coroutine runs. Each engine frame it
 * compares the connector's timestamp and the hand data pointer with those of the frame before. The
 * counters are locals of the coroutine, so no other method touches them.
 */
#include "app/main/DaDoriraStreamStart.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp {

using Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
using Vantrix::ThirdParty::DaDoriraConnector::DaDoriraTofConnector;
using Vantrix::V0::Tof::VantrixTofManager;

void DaDoriraStreamStart::Start() { StartCoroutine(Run()); }

Engine::Routine DaDoriraStreamStart::Run() {
    // Checked again until all hold; the last condition lets the start below use the manager
    // without its own null check.
    co_await Engine::WaitUntil{[] {
        auto* handler = DaDoriraSessionHandler::Instance();
        return handler && handler->IsSessionAvailable() && DaDoriraTofConnector::DepthWidth() > 0 &&
               VantrixTofManager::Instance();
    }};
    Engine::Console::Log("kvar: DA Dorira depth " + std::to_string(DaDoriraTofConnector::DepthWidth()) + "x" +
                         std::to_string(DaDoriraTofConnector::DepthHeight()) +
                         ": the ToF stream starts through the connector");
    VantrixTofManager::Instance()->StartStream(true);
    // Taken after the start, so a frame copied earlier is not counted.
    std::int64_t last = DaDoriraTofConnector::LastTimestamp();
    std::shared_ptr<const Vantrix::V0::Hand::HandData> lastHand;
    int copies = 0, handFrames = 0, handsFound = 0;
    float since = 0;
    for (;;) {
        co_await Engine::WaitForNextFrame{};
        const std::int64_t now = DaDoriraTofConnector::LastTimestamp();
        // Counts at most one per engine frame: two copies between two looks show as one changed
        // timestamp.
        if (now != last) ++copies;
        last = now;
        if (auto* hands = Vantrix::V0::Hand::VantrixHandManager::Instance()) {
            auto data = hands->GetHandData();
            // A new pointer means a new hand frame. Keeping lastHand holds the old record alive,
            // so its address cannot be reused by a new one.
            if (data && data != lastHand) {
                ++handFrames;
                const auto status = data->Data()->handStatus;
                if (status == Vantrix::V0::Hand::HandStatus::RightHand ||
                    status == Vantrix::V0::Hand::HandStatus::LeftHand ||
                    status == Vantrix::V0::Hand::HandStatus::BothHands)
                    ++handsFound;
            }
            lastHand = data;
        }
        since += Engine::Time::deltaTime();
        // The small tolerance absorbs rounding: thirty steps of 1/30 s may sum to just under 1.0,
        // which would delay the report by a frame.
        if (since + 1e-4f < reportEverySeconds) continue;
        char line[160];
        std::snprintf(line, sizeof line,
                      "kvar: DA Dorira depth frames copied into the ToF stream: %d in %.1f s; hand frames %d, "
                      "with a hand %d",
                      copies, since, handFrames, handsFound);
        Engine::Console::Log(line);
        copies = handFrames = handsFound = 0;
        since = 0;
    }
}

}  // namespace KvApp
