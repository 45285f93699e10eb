/*
 * Waits for the session, sets up the plane generator and subscribes to its tap event, then reports
 * in a loop for as long as the coroutine runs. Taps arrive through OnPlaneClick, which counts them
 * and places a logo, while LateUpdate keeps one label per shown plane in step with the planes. The
 * generator reference links these paths: until Run has found the generator, no labels are made and
 * no taps are heard. The tap count is written by the handler and read by the report.
 */
#include "app/dadoriademo/PlaneTapDemo.h"

#include <cstdio>
#include <set>

#include "engine/core/Console.h"
#include "engine/primitives/TextMesh.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "platform/dadorira/ARPlane.h"
#include "sdk/dadorira/ARDiscoveryLogoVisualizer.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"

namespace KvApp {
namespace {

using Platform::DaDorira::ARPlane;
using Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler;
using Vantrix::ThirdParty::DaDoriraConnector::PlaneFacing;
using Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator;

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", t);
    return text;
}

std::string Size(float x, float z) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1fx%.1f", x, z);
    return text;
}

}  // namespace

// Values outside the table, negative ones included, give "other", so 2 gives "floor" and 6 gives
// "other". A new word needs both a table entry and a higher bound in the check.
std::string PlaneTapDemo::LabelText(std::int32_t semanticLabel) {
    static const char* const kWords[] = {"other", "wall", "floor", "seat", "table", "ceiling"};
    return semanticLabel >= 0 && semanticLabel < 6 ? kWords[semanticLabel] : "other";
}

void PlaneTapDemo::Start() { StartCoroutine(Run()); }

Engine::Routine PlaneTapDemo::Run() {
    // The handler may not exist yet when this object starts, so the test covers both its presence
    // and a usable session, and the generator is touched only after that.
    co_await Engine::WaitUntil{[] {
        auto* handler = DaDoriraSessionHandler::Instance();
        return handler && handler->IsSessionAvailable();
    }};
    Engine::GameObject* planes = Engine::GameObject::Find("DaDorira/Planes");
    generator_ = planes ? planes->GetComponent<PlaneGenerator>() : nullptr;
    // Leaving here keeps generator_ empty and listening_ false, so LateUpdate makes no labels and
    // OnDestroy has nothing to remove.
    if (!generator_) {
        Engine::Console::LogError("[PlaneDemo] no plane generator at \"DaDorira/Planes\"");
        co_return;
    }
    generator_->PlaneRender = true;
    generator_->PrePlaneType(static_cast<PlaneFacing>(planeKind));
    // The handler is identified by this object and method, and OnDestroy builds the same pair to
    // remove it. The two expressions must stay alike.
    PlaneGenerator::OnClickARPlane.Add(PlaneGenerator::PlaneClickHandler(this, &PlaneTapDemo::OnPlaneClick));
    listening_ = true;
    Engine::Console::Log("[PlaneDemo] planes on: " +
                         std::string(Vantrix::ThirdParty::DaDoriraConnector::PlaneFacingName(generator_->PrePlaneType())));
    for (;;) {
        co_await Engine::WaitForSeconds{reportEverySeconds > 0 ? reportEverySeconds : 1.0f};
        std::string shown;
        int count = 0;
        for (const auto& v : generator_->PlaneVisualisers()) {
            // A visualiser without a plane is passed over in both the list and the count, so the
            // number reported matches the entries printed.
            if (!v || !v->ThisPlane()) continue;
            const auto& plane = *v->ThisPlane();
            shown += (count++ ? ", " : "") + LabelText(static_cast<std::int32_t>(plane.GetLabel())) + " " +
                     Size(plane.GetExtentX(), plane.GetExtentZ());
        }
        Engine::Console::Log("[PlaneDemo] t=" + Seconds(Engine::Time::timeAsDouble()) + "s planes " +
                             std::to_string(count) + (count ? ": " + shown : "") + "; taps on planes " +
                             std::to_string(taps_));
    }
}

// Runs for each tap the generator reports. It needs a non-null anchor and trackable, since both
// are used without a check.
void PlaneTapDemo::OnPlaneClick(std::shared_ptr<Platform::DaDorira::ARAnchor> anchor,
                                std::shared_ptr<Platform::DaDorira::ARTrackable> trackable) {
    // Counted before the template is loaded, so a tap whose logo can't be placed still shows in
    // the report.
    ++taps_;
    // The cast isn't checked at run time, so it relies on the event carrying planes and no other
    // kind of trackable.
    const auto& plane = static_cast<const ARPlane&>(*trackable);
    const auto& p = anchor->GetPose().position;
    char where[64];
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    Engine::Console::Log("[PlaneDemo] t=" + Seconds(Engine::Time::timeAsDouble()) + "s tap on the " +
                         LabelText(static_cast<std::int32_t>(plane.GetLabel())) + " at " + where);
    std::string error;
    auto tmpl = Engine::Template::Load(logoTemplate, error);
    if (!tmpl) {
        Engine::Console::LogError("[PlaneDemo] " + error);
        return;
    }
    Engine::GameObject* logo = tmpl->Instantiate(anchor->GetPose().position, anchor->GetPose().rotation);
    // The anchor is moved away here, so its pose has to be read before this point. If
    // instantiation gives null or the logo lacks the visualiser, the anchor isn't passed on.
    if (auto* visualiser = logo ? logo->GetComponent<Common::ARDiscoveryLogoVisualizer>() : nullptr)
        visualiser->Initialize(std::move(anchor));
}

void PlaneTapDemo::LateUpdate() {
    if (labels && generator_) UpdateLabels();
}

// Works in two passes: the first places a label for each plane present and notes its id, the
// second removes labels whose id wasn't noted.
void PlaneTapDemo::UpdateLabels() {
    Engine::Camera* camera = Engine::Camera::main();
    std::set<std::uint64_t> shown;
    for (const auto& v : generator_->PlaneVisualisers()) {
        if (!v || !v->ThisPlane()) continue;
        const auto& plane = *v->ThisPlane();
        shown.insert(plane.Id());
        // Indexing the map adds an empty entry for a new id, which the next test sees as a label
        // still to be created. Known planes reuse theirs.
        auto& label = labels_[plane.Id()];
        if (!label) {
            Engine::GameObject* go = Engine::GameObject::Create("Label", &transform());
            auto* text = go->AddComponent<Engine::TextMesh>();
            text->text = LabelText(static_cast<std::int32_t>(plane.GetLabel()));
            text->anchor = Engine::TextAnchor::MiddleCenter;
            text->characterSize = 0.04f;
            text->fontSize = 24;
            label = go;
        }
        const auto& center = plane.GetCenterPose();
        const Engine::Vector3 up = center.rotation * Engine::Vector3(0, 1, 0);
        // The offset follows the plane's own up axis, not the world's: a level table at height
        // 0.70 gets its label at 0.75, while a wall's label moves out from the wall.
        const Engine::Vector3 at = center.position + up * 0.05f;
        label->transform().position(at);
        if (camera) {
            const Engine::Vector3 view = at - camera->transform().position();
            // The direction runs from the camera to the label, so the label's forward axis points
            // away from the viewer. The test skips distances up to 0.001, where there is no usable
            // direction to look along.
            if (view.sqrMagnitude() > 1e-6f)
                label->transform().rotation(Engine::Quaternion::LookRotation(view, camera->transform().up()));
        }
    }
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        // The object is destroyed before its entry goes, because the map holds the reference
        // needed to reach it. Erase returns the next iterator, so the loop doesn't advance by
        // itself here.
        if (it->second) Engine::Object::Destroy(it->second.get());
        it = labels_.erase(it);
    }
}

void PlaneTapDemo::OnDestroy() {
    // The generator's event is class-wide: a listener left behind would outlive this object.
    if (listening_)
        PlaneGenerator::OnClickARPlane.Remove(PlaneGenerator::PlaneClickHandler(this, &PlaneTapDemo::OnPlaneClick));
}

}  // namespace KvApp
