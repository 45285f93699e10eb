/*
 * Spawns a skeleton object for each body that an AR frame reports as new, and answers questions
 * about the skeletons spawned so far. Update fills skeletonVisualisers_, the queries walk it and
 * ClearSkeleton empties it. Its entries can outlive their objects, so each walk tests for null
 * first.
 */
#include "sdk/dadorira/BodyGenerator.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "sdk/core/SDKDebug.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARCoordinateSystemType;
using Platform::DaDorira::ARSession;
using Platform::DaDorira::SessionStatus;
using Platform::DaDorira::TrackingState;

// Each axis has to be within 1e-5 of zero: (0.00002, 0, 0) already counts as a real position.
bool NearOrigin(const Engine::Vector3& p) {
    return std::abs(p.x) < 1e-5f && std::abs(p.y) < 1e-5f && std::abs(p.z) < 1e-5f;
}

}  // namespace

// Both switches are statics, so they act on all skeletons at once, and a second generator's Start
// would overwrite them.
void BodyGenerator::Start() {
    BodySkeletonVisualiser::BodySkeletonEnabled = bodySkeletonStartsVisible;
    BodySkeletonVisualiser::BodyMaskEnabled = BodyMaskEnabled;
}

void BodyGenerator::Update() {
    if (ARSession::Status() != SessionStatus::RUNNING) return;
    const auto frame = ARSession::CurrentFrame();
    // Several frame steps can see the same AR frame. Without this check its new bodies would be
    // spawned again each time.
    if (!frame || frame->TimestampNs() == spawnedFrameNs_) return;
    spawnedFrameNs_ = frame->TimestampNs();
    bodies_ = frame->GetNewTrackables<Platform::DaDorira::ARBody>();
    if (bodies_.empty()) return;
    // Numbering restarts with each batch and the text is replaced, so it lists the latest new
    // bodies only. A body is listed even if its skeleton could not be made.
    std::string text = "Rendered body:\n";
    auto tmpl = Engine::Template::Load(bodySkeletonTemplate);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        auto* object = tmpl ? tmpl->Instantiate(Engine::Vector3::zero(), Engine::Quaternion::identity(), &transform())
                            : nullptr;
        auto* visualiser = object ? object->GetComponent<BodySkeletonVisualiser>() : nullptr;
        if (visualiser) {
            visualiser->Initialize(bodies_[i], arCamera.get());
            skeletonVisualisers_.push_back(visualiser);
        }
        text += "body" + std::to_string(i) +
                (bodies_[i]->GetCoordinateSystemType() == ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA
                     ? ": 3D"
                     : ": 2D");
        if (i == 0) text += "\n";  // later entries follow each other directly
    }
    if (auto* shown = coordinateSystemText.get()) shown->text = text;
}

template <class F>
void BodyGenerator::ForEachTracked3D(F&& f) const {
    for (const auto& ref : skeletonVisualisers_) {
        const BodySkeletonVisualiser* v = ref.get();
        if (!v || !v->Body()) continue;
        if (v->Body()->GetTrackingState() != TrackingState::TRACKING ||
            v->Body()->GetCoordinateSystemType() != ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA)
            continue;
        f(*v);
    }
}

// Necks at the origin are left out, so this list can be shorter than AllBodyCenterPoints and the
// indices of the two need not match.
std::vector<Engine::Vector3> BodyGenerator::AllBodyCenterPointList() const {
    std::vector<Engine::Vector3> out;
    ForEachTracked3D([&](const BodySkeletonVisualiser& v) {
        const Engine::Vector3 neck = v.GetNeckPos();
        if (!NearOrigin(neck)) out.push_back(neck);
    });
    return out;
}

std::vector<Engine::Vector3> BodyGenerator::AllBodyCenterPoints() const {
    std::vector<Engine::Vector3> out;
    ForEachTracked3D([&](const BodySkeletonVisualiser& v) { out.push_back(v.GetCenterPos()); });
    return out;
}

// Tracking state and coordinate type are not tested here, so paused and 2D bodies are included.
std::vector<Engine::Transform*> BodyGenerator::BodyNeckOcclusion() const {
    std::vector<Engine::Transform*> out;
    for (const auto& ref : skeletonVisualisers_)
        if (const BodySkeletonVisualiser* v = ref.get())
            if (auto* occlusion = v->BodyOcclusion()) out.push_back(&occlusion->transform());
    return out;
}

// The size is not stored, so it reaches existing skeletons only; those spawned later do not get it
// from here.
void BodyGenerator::SetBodySize(float size) {
    for (const auto& ref : skeletonVisualisers_)
        if (BodySkeletonVisualiser* v = ref.get()) v->SetBodySize(size);
}

void BodyGenerator::ClearSkeleton(bool keep) {
    if (keep) return;
    V0::SDKDebug::Log("clear body skeleton", V0::LogType::None);
    for (const auto& ref : skeletonVisualisers_)
        if (BodySkeletonVisualiser* v = ref.get()) Engine::Object::Destroy(&v->gameObject());
    // spawnedFrameNs_ stays as it is, so the current AR frame does not bring the cleared skeletons
    // back.
    skeletonVisualisers_.clear();
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
