/*
 * Logs what the SDK facade tells an effect scene, both by callback and by polling. Start registers
 * the listeners and OnDestroy removes the same set, while Update asks the facade for its state at
 * each interval. Every line goes through Say, which puts the stamp and scene name in front.
 */
#include "app/main/FacadeReport.h"

#include <cstdio>

#include "app/main/ReportText.h"
#include "app/sdkfacade/HandNames.h"
#include "app/sdkfacade/LogText.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SkyData.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "sdk/core/VantrixManager.h"

namespace KvApp {

using SDK::SDKManager;
using SDK::HandEvent::GestureIndex;

namespace {

// Start and OnDestroy both walk this one list, so each gesture listener added is also removed. A
// gesture left out here is not logged.
constexpr GestureIndex kHeard[] = {GestureIndex::SnapFinger, GestureIndex::Punch, GestureIndex::Nose,
                                   GestureIndex::Darts,      GestureIndex::HandSwipe, GestureIndex::Bye,
                                   GestureIndex::ComeOn,     GestureIndex::FingerThrow};

// The names are indexed by the enum's value, so their order must match it; a value outside 0 to 3
// gives "?".
const char* FacingName(SDK::HandEvent::PalmFacing facing) {
    static constexpr const char* kNames[] = {"Up", "Down", "UnKnow", "NoHand"};
    const auto i = static_cast<int>(facing);
    return i >= 0 && i < 4 ? kNames[i] : "?";
}

}  // namespace

void FacadeReport::Say(const std::string& text) const {
    Engine::Console::Log("[FacadeReport] " + Stamp() + gameObject().scene().name() + ": " + text);
}

void FacadeReport::Start() {
    SDKManager* sdk = SDK::SingleClass<SDKManager>::Instance();
    sdk->AddSDKStartedListener({this, &FacadeReport::OnStarted});
    sdk->AddSDKStartedEndListener({this, &FacadeReport::OnStartEnd});
    for (GestureIndex g : kHeard) sdk->AddGestureListener({this, &FacadeReport::OnGesture}, g);
    registered_ = true;
}

// The flag covers a component destroyed before Start ran, which has no listeners to remove.
void FacadeReport::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    SDKManager* sdk = SDK::SingleClass<SDKManager>::Instance();
    sdk->RemoveSDKStartListener({this, &FacadeReport::OnStarted});
    sdk->RemoveSDKStartEndListener({this, &FacadeReport::OnStartEnd});
    for (GestureIndex g : kHeard) sdk->RemoveGestureListener({this, &FacadeReport::OnGesture}, g);
}

void FacadeReport::OnStarted() { Say("the SDK started listeners ran"); }
void FacadeReport::OnStartEnd() { Say("the SDK start ended"); }

void FacadeReport::OnGesture(SDK::HandEvent::GestureResultProperty result, SDK::HandEvent::GestureHand hand) {
    Say(std::string("gesture ") + Vantrix::V0::Hand::GestureName(result.gestureIndex) + " (" +
        SDK::GestureHandName(hand) + ")");
}

void FacadeReport::Update() {
    since_ += Engine::Time::deltaTime();
    // The tolerance keeps a sum such as 0.99999 from waiting one more frame for a 1 s interval.
    if (since_ + 1e-4f < reportEverySeconds) return;
    since_ = 0;
    SDKManager* sdk = SDK::SingleClass<SDKManager>::Instance();
    auto* core = Vantrix::V0::VantrixManager::Instance();
    const auto config = sdk->CurConfig();
    std::string sky = "none";
    // The share is computed only when mask bytes exist; with no sky data, or an empty mask, the
    // report says "none".
    if (std::shared_ptr<SDK::SkyData> data = sdk->SkyData(); data && data->maskBytes && !data->maskBytes->empty()) {
        char share[48];
        std::snprintf(share, sizeof share, "%.2f of the picture", data->SkyProportion());
        sky = share;
    }
    // A missing configuration prints as "none", and a missing core manager reads as both streams
    // not started.
    Say(std::string("config ") + (config ? config->name : "none") + ", depth SDK active " +
        SDK::TrueFalse(sdk->VantrixActive()) + ", ToF started " + SDK::TrueFalse(core && core->TofStarted()) +
        ", colour started " + SDK::TrueFalse(core && core->ColorStarted()) + ", AR session " +
        SDK::TrueFalse(sdk->IsDaDoriraStartStream()) + ", hand " + SDK::HandStatusName(sdk->CurHandStatus()) +
        ", pose " + SDK::PoseName(sdk->CurPose()) + ", palm " + FacingName(sdk->CurHandNormal().facing) +
        ", sky " + sky);
}

}  // namespace KvApp
