/*
 * Turns the facade's drawing on at the first update that finds the SDK created, then follows pose
 * and hand status to tell when a stroke has ended. Update keeps the state, and EndStroke reads,
 * logs and clears the line.
 */
#include "app/main/FacadeDrawReport.h"

#include <cstdio>
#include <string>

#include "app/sdkfacade/SDKManager.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "sdk/markrecog/MarkRecogTypes.h"

namespace KvApp {

using SDK::HandEvent::HandStatus;
using SDK::HandEvent::PoseIndex;

void FacadeDrawReport::Update() {
    SDK::SDKManager* sdk = SDK::SingleClass<SDK::SDKManager>::Instance();
    if (!sdk || !sdk->IsSdkCreated()) return;
    if (!drawingOn_) {
        sdk->IsDrawing(true);
        drawingOn_ = true;
    }
    const PoseIndex pose = sdk->CurPose();
    // Either pose opens or continues a stroke and restarts the stop time.
    if (pose == PoseIndex::Shot || pose == PoseIndex::Pistol) {
        stroke_ = true;
        stopHeld_ = 0.0f;
        return;
    }
    const bool stopping = pose == PoseIndex::OpenPalm || sdk->CurHandStatus() == HandStatus::NoHand;
    // The stop must be unbroken: another pose, such as a fist, resets the time but leaves the
    // stroke open.
    stopHeld_ = stopping ? stopHeld_ + Engine::Time::deltaTime() : 0.0f;
    if (stroke_ && stopHeld_ >= stopSeconds) EndStroke();
}

// Called from Update only after its null check on the facade. The mark is read before the line is
// cleared.
void FacadeDrawReport::EndStroke() {
    stroke_ = false;
    SDK::SDKManager* sdk = SDK::SingleClass<SDK::SDKManager>::Instance();
    const SDK::MarkResult result = sdk->CurMark();
    const std::string mark(
        Vantrix::V0::MarkRecog::MarkName(result.mark));
    char line[128];
    std::snprintf(line, sizeof line, "[FacadeDraw] t=%.2fs mark %s, score %.3f", Engine::Time::timeAsDouble(),
                  mark.c_str(), static_cast<double>(result.score));
    Engine::Console::Log(line);
    sdk->ClearDrawLine();
}

void FacadeDrawReport::OnDestroy() {
    if (!drawingOn_) return;
    // The facade outlives the scene: its drawing switch goes off with the scene that turned it on.
    if (SDK::SDKManager* sdk = SDK::SingleClass<SDK::SDKManager>::Instance()) sdk->IsDrawing(false);
}

}  // namespace KvApp
