/*
 * Ties a scene object to one tracked body and refreshes everything shown for it each frame.
 * Initialize stores the body and camera and makes the occlusion object; until then Update does
 * nothing. Update then handles the body's stop, the mask, the bones and the joints in that order,
 * and all world positions go through PointInWorld. Bones and joints are created on first display
 * and afterwards only moved, shown or hidden.
 */
#include "sdk/dadorira/BodySkeletonVisualiser.h"

#include <array>

#include "engine/lines/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::BodySkeletonPointName;
using Platform::DaDorira::TrackingState;
using N = BodySkeletonPointName;

constexpr float kOcclusionScale = 0.38f;

// The bones drawn, as chains of points.
const std::array<std::vector<N>, 5>& BoneChains() {
    // A chain's index is also its bone object's index in bones_, so DrawBones relies on this order
    // staying fixed. Neck and Body_Center recur so that the limbs join the spine.
    static const std::array<std::vector<N>, 5> chains = {{
        {N::Head_Top, N::Neck, N::Chest, N::Body_Center},
        {N::Neck, N::Right_Shoulder, N::Right_Elbow, N::Right_Wrist},
        {N::Neck, N::Left_Shoulder, N::Left_Elbow, N::Left_Wrist},
        {N::Body_Center, N::Right_Hip, N::Right_Knee, N::Right_Ankle, N::Right_Toe},
        {N::Body_Center, N::Left_Hip, N::Left_Knee, N::Left_Ankle, N::Left_Toe},
    }};
    return chains;
}

}  // namespace

void BodySkeletonVisualiser::Initialize(std::shared_ptr<Platform::DaDorira::ARBody> body, Engine::Camera* camera) {
    arCamera_ = camera;
    arBody_ = std::move(body);
    Engine::GameObject* occlusion = nullptr;
    if (!bodyOcclusionTemplate.empty()) {
        if (auto tmpl = Engine::Template::Load(bodyOcclusionTemplate)) occlusion = tmpl->Instantiate(&transform());
    }
    // Reached when no template is named and also when loading one gives nothing, so an occlusion
    // object exists either way.
    if (!occlusion) {
        occlusion = Engine::GameObject::Create("BodyOcclusion");
        occlusion->transform().SetParent(&transform(), false);
    }
    occlusion->SetActive(false);
    occlusion->transform().localScale(Engine::Vector3(kOcclusionScale, kOcclusionScale, kOcclusionScale));
    occlusionObject_ = occlusion;
}

// Zero stands for "no position", so callers cannot tell a missing point from one exactly at the
// world origin. The stored point is in camera space, hence the camera's matrix.
Engine::Vector3 BodySkeletonVisualiser::PointInWorld(BodySkeletonPointName name) const {
    if (!arBody_ || !arCamera_) return Engine::Vector3::zero();
    const auto& skeleton = arBody_->GetSkeleton();
    const auto it = skeleton.find(name);
    if (it == skeleton.end() || !it->second.exists3D) return Engine::Vector3::zero();
    return arCamera_->cameraToWorldMatrix().MultiplyPoint3x4(it->second.point3D);
}

Engine::Vector3 BodySkeletonVisualiser::GetNeckPos() const { return PointInWorld(N::Neck); }
Engine::Vector3 BodySkeletonVisualiser::GetCenterPos() const { return PointInWorld(N::Body_Center); }

void BodySkeletonVisualiser::SetBodySize(float size) {
    if (auto* occlusion = occlusionObject_.get()) occlusion->transform().localScale(Engine::Vector3(size, size, size));
}

void BodySkeletonVisualiser::Update() {
    if (!arBody_) return;
    // The destroy takes effect at the end of the frame, so the steps below still run on a live
    // object.
    if (arBody_->GetTrackingState() == TrackingState::STOPPED) Engine::Object::Destroy(&gameObject());
    // The mask step runs in the frame the body stopped too, as the shaders' switch must follow.
    Engine::Shader::SetGlobalFloat("_UseBodyMask", BodyMaskEnabled ? 1.0f : 0.0f);
    if (BodyMaskEnabled) UploadMask();
    DrawBones();
    DrawJoints();
}

void BodySkeletonVisualiser::UploadMask() {
    auto mask = BodyMask::Copy(arBody_->GetMaskConfidence());
    // Without a usable buffer the last texture and copy stay in place.
    if (!mask) return;
    const int w = mask->width(), h = mask->height();
    if (!maskTexture_) maskTexture_ = std::make_shared<Engine::Texture2D>(w, h, Engine::TextureFormat::R8, false);
    // Has to come before the move below, which leaves `mask` null; the size was read into w and h
    // for the same reason.
    mask->ToBytes(maskBytes_);
    maskConfidence_ = std::move(mask);
    if (maskTexture_->width() != w || maskTexture_->height() != h)
        maskTexture_->Reinitialize(w, h, Engine::TextureFormat::R8, false);
    maskTexture_->LoadRawTextureData(maskBytes_);
    maskTexture_->Apply();
    Engine::Shader::SetGlobalTexture("_BodyMaskTex", maskTexture_);
}

void BodySkeletonVisualiser::DrawBones() {
    const bool show = BodySkeletonEnabled && boneMaterial && arCamera_ &&
                      arBody_->GetTrackingState() == TrackingState::TRACKING;
    const auto& chains = BoneChains();
    // Made once, with the material and colour of that moment; assigning another boneMaterial later
    // does not reach existing lines.
    if (bones_.empty() && show) {
        for (std::size_t i = 0; i < chains.size(); ++i) {
            auto* bone = Engine::GameObject::Create("Bone" + std::to_string(i));
            bone->transform().SetParent(&transform(), false);
            auto* line = bone->AddComponent<Engine::LineRenderer>();
            line->sharedMaterials = {boneMaterial};
            line->startWidth = line->endWidth = 0.03f;
            line->startColor = line->endColor = boneMaterial->GetColor("_Color");
            bones_.push_back(bone);
        }
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        auto* bone = bones_[i].get();
        // Something else may have destroyed the object; its slot stays, so the other indices still
        // match their chains.
        if (!bone) continue;
        std::vector<Engine::Vector3> points;
        const auto& skeleton = arBody_->GetSkeleton();
        for (N n : chains[i]) {
            const auto it = skeleton.find(n);
            // Missing points are skipped, not drawn at zero. With the elbow unseen, the arm's line
            // runs straight from shoulder to wrist.
            if (it != skeleton.end() && it->second.exists3D) points.push_back(PointInWorld(n));
        }
        // A line needs two points, so a chain with only one seen is hidden.
        bone->SetActive(show && points.size() >= 2);
        if (show) bone->GetComponent<Engine::LineRenderer>()->SetPositions(points);
    }
}

void BodySkeletonVisualiser::DrawJoints() {
    // Depends on skeletonMaterial alone, so joints can show without bones and the reverse.
    const bool show = BodySkeletonEnabled && skeletonMaterial && arCamera_ &&
                      arBody_->GetTrackingState() == TrackingState::TRACKING;
    if (joints_.empty() && show) {
        const auto sphere = Engine::PrimitiveMeshes::Sphere();
        for (int i = 0; i < Platform::DaDorira::kBodySkeletonPointCount; ++i) {
            auto* joint = Engine::GameObject::Create("Joint" + std::to_string(i));
            joint->transform().SetParent(&transform(), false);
            joint->AddComponent<Engine::MeshFilter>()->mesh(sphere);
            joint->AddComponent<Engine::MeshRenderer>()->sharedMaterials = {skeletonMaterial};
            joint->transform().localScale(Engine::Vector3(kJointSize, kJointSize, kJointSize));
            joints_.push_back(joint);
        }
    }
    const auto& skeleton = arBody_->GetSkeleton();
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        auto* joint = joints_[i].get();
        if (!joint) continue;
        // The index is the point's enum value, so joints_ must hold one entry per point in enum
        // order, even for destroyed spheres.
        const auto n = static_cast<N>(i);
        const auto it = skeleton.find(n);
        const bool seen = show && it != skeleton.end() && it->second.exists3D;
        joint->SetActive(seen);
        // Hidden spheres keep their old position; they are placed again before the next time they
        // are drawn.
        if (seen) joint->transform().position(PointInWorld(n));
    }
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
