#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARBody.h"
#include "sdk/dadorira/BodyMask.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Follows one body of the platform: destroys its scene object when the body is STOPPED, holds
// the occlusion object body effects are attached to, answers where the body's neck and centre
// are in the world, uploads the body's mask into the global shader values "_UseBodyMask" and
// "_BodyMaskTex" while BodyMaskEnabled, and, while BodySkeletonEnabled and the body is tracked,
// draws the points it sees in 3D as small spheres with `skeletonMaterial` (kJointSize across)
// and the bones between them as lines with `boneMaterial`. Main thread, once per frame.
//
// The mask is copied from the platform's buffer in this component's own frame step (the
// buffer is the platform's until its next session update) with the buffer's own size.
class BodySkeletonVisualiser : public Engine::Component {
public:
    // Class-wide switches, set by the generator when it starts and by the sample's toggles.
    static inline bool BodySkeletonEnabled = false;
    static inline bool BodyMaskEnabled = false;
    static constexpr float kJointSize = 0.05f;  // metres

    // Editor-set: the occlusion object's template (a resource path; none: an empty object),
    // and the skeleton display's materials.
    std::string bodyOcclusionTemplate;
    std::shared_ptr<Engine::Material> skeletonMaterial;
    std::shared_ptr<Engine::Material> boneMaterial;

    static void DeclareFields(Engine::FieldList<BodySkeletonVisualiser>& f) {
        f.Field("bodyOcclusionTemplate", &BodySkeletonVisualiser::bodyOcclusionTemplate)
            .Field("skeletonMaterial", &BodySkeletonVisualiser::skeletonMaterial)
            .Field("boneMaterial", &BodySkeletonVisualiser::boneMaterial);
    }

    // Follows `body`, placing its points with `camera` (may be null: the points are then
    // (0, 0, 0)); makes the occlusion object, inactive and at scale 0.38.
    void Initialize(std::shared_ptr<Platform::DaDorira::ARBody> body, Engine::Camera* camera);

    // The world positions of the Neck and Body_Center points; (0, 0, 0) while the point does not
    // exist in 3D or there is no camera.
    Engine::Vector3 GetNeckPos() const;
    Engine::Vector3 GetCenterPos() const;
    Engine::GameObject* BodyOcclusion() const { return occlusionObject_.get(); }
    // Scales the occlusion object uniformly, if it still exists.
    void SetBodySize(float size);

    const std::shared_ptr<Platform::DaDorira::ARBody>& Body() const { return arBody_; }
    // The mask this visualiser last uploaded (tests).
    const std::shared_ptr<const BodyMask>& UploadedMask() const { return maskConfidence_; }
    const std::shared_ptr<Engine::Texture2D>& MaskTexture() const { return maskTexture_; }
    // The joint displays by skeleton point (made when the skeleton is first shown).
    const std::vector<Engine::Ref<Engine::GameObject>>& Joints() const { return joints_; }

protected:
    void Update() override;

private:
    Engine::Vector3 PointInWorld(Platform::DaDorira::BodySkeletonPointName name) const;
    void UploadMask();
    void DrawBones();
    void DrawJoints();

    std::shared_ptr<Platform::DaDorira::ARBody> arBody_;
    Engine::Ref<Engine::Camera> arCamera_;
    Engine::Ref<Engine::GameObject> occlusionObject_;
    std::shared_ptr<Engine::Texture2D> maskTexture_;
    std::shared_ptr<const BodyMask> maskConfidence_;
    std::vector<std::uint8_t> maskBytes_;
    std::vector<Engine::Ref<Engine::GameObject>> bones_;
    std::vector<Engine::Ref<Engine::GameObject>> joints_;  // by skeleton point
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
