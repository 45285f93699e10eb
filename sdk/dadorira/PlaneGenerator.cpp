/*
 * Turns platform planes into visualiser objects and taps into anchors, one engine frame at a time.
 * Update first spawns an object for each newly found plane that passes CheckStatus, then passes a
 * touch that has just begun to OnTap. Both steps rest while the wanted kind is None or no session
 * runs, so PrePlaneType has to choose a kind first. The probe queries work on demand instead: they
 * hit-test at probePoints and never consult the spawned objects. The wanted kind filters spawns
 * and probes but not taps.
 */
#include "sdk/dadorira/PlaneGenerator.h"

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/dadorira/DaDoriraFrameQueries.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARHitResult;
using Platform::DaDorira::ARPlane;
using Platform::DaDorira::ARPlaneType;
using Platform::DaDorira::ARTrackableKind;
using Platform::DaDorira::TrackingState;

// The hit's plane when it is a plane hit inside the plane's polygon.
std::shared_ptr<ARPlane> PlaneInside(const ARHitResult& hit) {
    const auto& t = hit.GetTrackable();
    if (!t || t->Kind() != ARTrackableKind::Plane) return nullptr;
    // The kind test above is what makes this unchecked cast valid.
    auto plane = std::static_pointer_cast<ARPlane>(t);
    return plane->IsPoseInPolygon(hit.GetHitPose()) ? plane : nullptr;
}

}  // namespace

PlaneGenerator::PlaneGenerator() {
    // The screen centre, read once at construction: a later change of screen size does not move
    // it.
    probePoints.emplace_back(static_cast<float>(Engine::Screen::width()) * 0.5f,
                             static_cast<float>(Engine::Screen::height()) * 0.5f);
}

// Takes effect for later spawns and queries only; a visualiser already spawned keeps the kind that
// Initialize gave it.
void PlaneGenerator::PrePlaneType(PlaneFacing facing) {
    prePlaneType_ = facing;
    V0::SDKDebug::Log(" prePlaneType: " + std::string(PlaneFacingName(facing)), V0::LogType::None);
}

// The kind UNKNOWN_FACING appears in no case, so like None it accepts nothing. A combined kind
// passes each of its parts: VERTICAL_And_UPWARD_HORIZONTAL takes vertical and upward planes and
// refuses downward ones.
bool PlaneGenerator::CheckStatus(ARPlaneType type, PlaneFacing pre) {
    switch (type) {
        case ARPlaneType::HORIZONTAL_UPWARD_FACING:
            return pre == PlaneFacing::HORIZONTAL_UPWARD_FACING || pre == PlaneFacing::VERTICAL_And_UPWARD_HORIZONTAL ||
                   pre == PlaneFacing::Unlimited;
        case ARPlaneType::HORIZONTAL_DOWNWARD_FACING:
            return pre == PlaneFacing::HORIZONTAL_DOWNWARD_FACING || pre == PlaneFacing::Unlimited;
        case ARPlaneType::VERTICAL_FACING:
            return pre == PlaneFacing::VERTICAL_FACING || pre == PlaneFacing::VERTICAL_And_UPWARD_HORIZONTAL ||
                   pre == PlaneFacing::Unlimited;
        case ARPlaneType::UNKNOWN_FACING: return false;
    }
    // Reached only by a type value outside the enumerators above.
    return false;
}

void PlaneGenerator::Update() {
    if (!DaDoriraFrameQueries::SessionRunning() || prePlaneType_ == PlaneFacing::None) return;
    auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    if (!frame) return;
    if (spawnedFrameNs_ != frame->TimestampNs()) {
        // Stamped before the loop and whatever its outcome: a plane refused by kind, or whose
        // template fails to load, is not tried again on this frame.
        spawnedFrameNs_ = frame->TimestampNs();
        for (const auto& plane : frame->GetNewTrackables<ARPlane>())
            if (CheckStatus(plane->GetType(), prePlaneType_)) Spawn(plane);
    }

    // Outside the timestamp test on purpose of order: touches belong to engine frames, so a tap
    // counts even when the camera frame is one already handled. Only the first touch is looked at.
    if (DaDoriraFrameQueries::CameraTrackingState() == TrackingState::TRACKING && Engine::Input::touchCount() > 0) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) OnTap(touch);
    }
}

void PlaneGenerator::Spawn(const std::shared_ptr<ARPlane>& plane) {
    std::string error;
    auto tmpl = Engine::Template::Load(planeTemplate, error);
    if (!tmpl) {
        Engine::Console::LogError("PlaneGenerator: " + error);
        return;
    }
    Engine::GameObject* go = tmpl->Instantiate(&transform());
    if (!go) return;
    auto* visualiser = go->GetComponent<PlaneVisualiser>();
    if (!visualiser) {
        // Without a visualiser nothing would track or remove the instance, so it goes at once.
        Engine::Object::Destroy(go);
        return;
    }
    // The count is passed before it grows, so the first plane gets index 0. Failed spawns return
    // earlier and leave no gap in the indices.
    visualiser->Initialize(plane, this, PlaneRender, useConvex_, prePlaneType_, planeCount_);
    ++planeCount_;
    planeVisualisers_.emplace_back(visualiser);
}

void PlaneGenerator::OnTap(const Engine::Touch& touch) {
    const auto chosen = DaDoriraFrameQueries::ChooseTapHit(DaDoriraFrameQueries::HitTest(touch));
    if (!chosen) {
        Engine::Console::Log("_DrawARLogo can't hit!");
        return;
    }
    auto anchor = chosen->CreateAnchor();
    if (!anchor) return;  // the platform made none: nothing to hand out or keep
    // Room is made before the new anchor is added, so the deque never exceeds kMaxClickAnchors.
    // The oldest anchor is detached, and handlers that kept it hold a stopped one.
    if (clickAnchors_.size() >= kMaxClickAnchors) {
        clickAnchors_.front()->Detach();
        clickAnchors_.pop_front();
    }
    // Handlers run before the anchor is stored, so ClickAnchors() does not contain it yet during
    // the call. A hit on something other than a plane raises no event, but its anchor is still
    // kept.
    if (chosen->GetTrackable()->Kind() == ARTrackableKind::Plane && !OnClickARPlane.empty())
        OnClickARPlane(anchor, chosen->GetTrackable());
    clickAnchors_.push_back(std::move(anchor));
}

bool PlaneGenerator::IsHasPlane() const {
    const float height = static_cast<float>(Engine::Screen::height());
    // Probe points count y from the bottom while the hit test gets it from the top: with a height
    // of 1000, y = 200 becomes 800.
    for (const auto& p : probePoints)
        for (const auto& hit : DaDoriraFrameQueries::HitTest(p.x, height - p.y)) {
            auto plane = PlaneInside(hit);
            if (plane && !plane->IsOccupied() && plane->GetExtentX() > minExtentX &&
                plane->GetExtentZ() > minExtentZ && CheckStatus(plane->GetType(), prePlaneType_))
                return true;
        }
    return false;
}

std::optional<MaxPlaneResult> PlaneGenerator::GetMaxPlane() const {
    std::shared_ptr<ARPlane> best;
    std::shared_ptr<Platform::DaDorira::ARAnchor> bestAnchor;
    const float height = static_cast<float>(Engine::Screen::height());
    for (const auto& p : probePoints)
        for (const auto& hit : DaDoriraFrameQueries::HitTest(p.x, height - p.y)) {
            auto plane = PlaneInside(hit);
            if (!plane || plane->IsOccupied() || !CheckStatus(plane->GetType(), prePlaneType_)) continue;
            auto anchor = hit.CreateAnchor();
            if (!anchor) continue;
            const float ex = plane->GetExtentX(), ez = plane->GetExtentZ();
            const bool bigEnough = ex > minExtentX && ez > minExtentZ;
            // Size limits apply per side, so 0.2 by 5 fails a 0.3 limit despite its area of 1.
            // With planes of 1 by 1 and then 2 by 0.8, the second wins with 1.6 against 1; on a
            // tie the earlier hit stays.
            if (bigEnough && (!best || ex * ez > best->GetExtentX() * best->GetExtentZ())) {
                // Each candidate gets its own anchor, so the beaten one is detached here and a
                // refused one below; just the winner's is left attached.
                if (bestAnchor) bestAnchor->Detach();
                best = std::move(plane);
                bestAnchor = std::move(anchor);
            } else {
                anchor->Detach();
            }
        }
    if (!best) return std::nullopt;
    return MaxPlaneResult{std::move(bestAnchor), std::move(best)};
}

// The spawn count and the last frame stamp survive, so colours carry on from the old count and
// planes already looked at do not come back. Click anchors stay too.
void PlaneGenerator::ClearPlane(bool keep) {
    if (keep) return;
    for (const auto& v : planeVisualisers_)
        if (v) Engine::Object::Destroy(&v->gameObject());
    planeVisualisers_.clear();
    V0::SDKDebug::Log("Clear plane", V0::LogType::None);
}

PlaneVisualiser* PlaneGenerator::FindPlaneWithTrackable(
    const std::shared_ptr<Platform::DaDorira::ARTrackable>& trackable) const {
    // Matches by object identity, not by geometry. Visualisers that destroyed themselves leave
    // dead references in the list, which the first test skips.
    for (const auto& v : planeVisualisers_)
        if (v && v->ThisPlane() && v->ThisPlane().get() == trackable.get()) return v.get();
    V0::SDKDebug::Log("Not found same PlaneVisualiser", V0::LogType::None);
    return nullptr;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
