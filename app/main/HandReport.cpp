/*
 * Logs hand tracking from two sources: the hand manager's static events, handled by Started and
 * Gesture, and a coroutine that polls its newest data at an interval. Start connects both and
 * OnDestroy takes the event handlers off again. Each line carries the app time from Now.
 */
#include "app/main/HandReport.h"

#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace KvApp {
namespace {

using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureResultProperty;
using Vantrix::V0::Hand::HandStatus;
using Vantrix::V0::Hand::PoseIndex;
using Vantrix::V0::Hand::VantrixHandManager;

std::string Now() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "t=%.2fs", Engine::Time::timeAsDouble());
    return buf;
}

const char* StatusName(HandStatus s) {
    switch (s) {
        case HandStatus::RightHand: return "right hand";
        case HandStatus::LeftHand: return "left hand";
        case HandStatus::BothHands: return "both hands";
        case HandStatus::Tip: return "tip";
        case HandStatus::UnknownHand: return "unknown hand";
        default: return "no hand";
    }
}

const char* PoseName(PoseIndex p) {
    // Ordered by the enum's values: 0 is "Fist" and 5 is "OpenPalm". A value outside 0 to 14 reads
    // as "None".
    static constexpr const char* kNames[15] = {"Fist",  "Shot", "Peace",           "ThumbIn",      "PinkyOut",
                                               "OpenPalm", "Pistol", "OK",         "MiddleAndRingIn", "ThreeFingers",
                                               "ThumbUp", "Tel",  "Fox",           "PreSnap",      "Heart"};
    const int i = static_cast<int>(p);
    return i >= 0 && i < 15 ? kNames[i] : "None";
}

}  // namespace

void HandReport::Start() {
    VantrixHandManager::OnStreamStarted.Add({this, &HandReport::Started});
    VantrixHandManager::OnGestureEstimated.Add({this, &HandReport::Gesture});
    StartCoroutine(Report());
}

// The events are static and outlive this component, so handlers left in them would point at a
// destroyed object. Each pair must match the one added in Start.
void HandReport::OnDestroy() {
    VantrixHandManager::OnStreamStarted.Remove({this, &HandReport::Started});
    VantrixHandManager::OnGestureEstimated.Remove({this, &HandReport::Gesture});
}

// A null sender is logged with an empty key.
void HandReport::Started(VantrixHandManager* sender) {
    Engine::Console::Log("[HandReport] " + Now() + " hand stream started (" +
                         std::string(sender ? sender->GetStreamKey() : "") + ")");
}

void HandReport::Gesture(VantrixHandManager*, GestureResultProperty result) {
    // Only two labels exist here: whatever is not the left hand is logged as the right.
    Engine::Console::Log("[HandReport] " + Now() + " gesture " + Vantrix::V0::Hand::GestureName(result.gestureIndex) +
                         (result.gestureHand == GestureHand::LeftHand ? " (left hand)" : " (right hand)"));
}

Engine::Routine HandReport::Report() {
    for (;;) {
        // The interval is read anew each round, so a change applies from the next wait; zero or
        // less means one second.
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        VantrixHandManager* hand = VantrixHandManager::Instance();
        // The manager may not exist yet or may be gone, so the round is skipped silently and tried
        // again after the next wait.
        if (!hand) continue;
        std::string line = "[HandReport] " + Now();
        std::shared_ptr<const Vantrix::V0::Hand::HandData> data = hand->GetHandData();
        // Tells a running manager without data apart from a frame that holds no hand, which
        // StatusName reports.
        if (!data) {
            Engine::Console::Log(line + " no hand frame yet");
            continue;
        }
        PoseIndex left, right;
        data->GetPoseIndex(left, right);
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.2f", hand->FrameRate());
        line += std::string(" ") + StatusName(data->Data()->handStatus) + ", pose left " + PoseName(left) +
                ", right " + PoseName(right) + ", " + rate + " frames/s";
        Engine::Console::Log(line);
    }
}

}  // namespace KvApp
