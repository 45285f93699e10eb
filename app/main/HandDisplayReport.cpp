/*
 * Polls the scene at an interval and logs one line for each hand, right first. Report looks up the
 * models anew each round, so hands created or destroyed between rounds need no bookkeeping. Shown
 * decides for both the rigged hand and the skeleton whether there is something to see.
 */
#include "app/main/HandDisplayReport.h"

#include "app/main/ReportText.h"

#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "sdk/handmodel/HandBones.h"
#include "sdk/handmodel/HandModel.h"
#include "sdk/handmodel/RealHandModel.h"
#include "sdk/handmodel/handAlphaController2.h"
#include "sdk/handmodel/handBoneRemapper3.h"

namespace KvApp {
namespace {

using Vantrix::V0::Hand::HandModel;
using Vantrix::V0::Hand::HandStatus;
using Vantrix::V0::Hand::RealHandModel;
using Vantrix::V0::Hand::handBoneRemapper3;

// Detected with its centre seen: what the displays pose and draw.
bool Shown(const Vantrix::V0::Hand::AbstractHandModel& m) {
    return m.IsHandDetected() &&
           Vantrix::V0::Hand::HandBones::Seen(
               Vantrix::V0::Hand::HandBones::PointAt(m.HandPoints(), Vantrix::V0::Hand::HandPointIndex::HandCenter));
}

// Tells three cases apart: no active instance with a remapper, an instance whose hand is not
// currently seen, and a posed hand with its numbers.
std::string Rigged(Engine::GameObject* instance) {
    auto* remapper = instance ? instance->GetComponent<handBoneRemapper3>() : nullptr;
    if (!remapper || !instance->activeInHierarchy()) return "no rigged hand";
    if (!Shown(*remapper)) return "rigged hand waiting";
    auto* alpha = instance->GetComponent<handAlphaController2>();
    const Engine::Vector3 wrist = remapper->HandRoot ? remapper->HandRoot->position() : Engine::Vector3::zero();
    char buf[128];
    // The alpha printed is the product of both factors, so 0.5 and 0.8 give 0.40. Without a
    // controller it is 1.00, and without a root the wrist reads as zero.
    std::snprintf(buf, sizeof buf, "rigged, alpha %.2f, wrist (%.3f, %.3f, %.3f)",
                  alpha ? alpha->currentAlpha * alpha->currentMultiply : 1.0f, wrist.x, wrist.y, wrist.z);
    return buf;
}

}  // namespace

void HandDisplayReport::Start() { StartCoroutine(Report()); }

Engine::Routine HandDisplayReport::Report() {
    for (;;) {
        // A zero or negative interval falls back to one second, so the loop cannot log without
        // pause.
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        auto* real = Engine::Object::FindObjectOfType<RealHandModel>();
        // Index 0 is right and 1 is left, as in names below. A model that is not the left hand
        // counts as right, and one shown model is enough to mark its side.
        bool skeleton[2] = {false, false};
        for (HandModel* m : Engine::Object::FindObjectsOfType<HandModel>())
            if (Shown(*m)) skeleton[m->LRHand() == HandStatus::LeftHand ? 1 : 0] = true;
        const std::string time = "t=" + Fixed(Engine::Time::timeAsDouble()) + "s";
        const char* names[2] = {"right", "left"};
        for (int side = 0; side < 2; ++side) {
            Engine::GameObject* instance = real ? (side == 0 ? real->humanHandRight() : real->humanHandLeft()) : nullptr;
            Engine::Console::Log("[HandDisplay] " + time + " " + names[side] + " hand: " + Rigged(instance) +
                                 "; skeleton " + (skeleton[side] ? "drawn" : "hidden"));
        }
    }
}

}  // namespace KvApp
