#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "sdk/hand/HandProperties.h"
#include "sdk/handmodel/AbstractHandModel.h"
#include "sdk/handmodel/HandBones.h"

namespace Vantrix::V0::Hand {

// Gives a tracked hand a physical presence: one collider per hand point and one per bone slot
// of the hand bone table, copies of the two masters made once under this node, placed on the
// latest points every frame (in this node's space, without HandModel's scale offset) and
// enabled exactly while the hand is detected and their points (both ends of a bone) are seen.
// Disabled colliders keep their last pose. The bone master is expected to be one unit long
// along its y axis: a bone's y scale becomes its length. Main thread.
class HandCollider : public AbstractHandModel {
public:
    static constexpr int nbones = HandBones::MaxBones;

    Engine::Ref<Engine::Collider> JointColliderMaster;
    Engine::Ref<Engine::Collider> BoneColliderMaster;

    static void DeclareFields(Engine::FieldList<HandCollider>& f) {
        DeclareBaseFields(f);
        f.Field("JointColliderMaster", &HandCollider::JointColliderMaster)
            .Field("BoneColliderMaster", &HandCollider::BoneColliderMaster);
    }

    // Class-wide, apart from HandModel's: selects the bone set (main thread).
    static RecogMode GetRecogMode() { return recogMode_; }
    static void SetRecogMode(RecogMode mode) { recogMode_ = mode; }

    const std::vector<Engine::Ref<Engine::Collider>>& jointColliders() const { return jointColliders_; }
    const std::vector<Engine::Ref<Engine::Collider>>& boneColliders() const { return boneColliders_; }

    // Slot i of the joints at p, of the bones from a to b (both ignored unless seen and the
    // slot exists).
    void DrawJoint(int index, const Engine::Vector3& location);
    void DrawBone(int index, const Engine::Vector3& startPosition, const Engine::Vector3& endPosition);

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void DrawHandModel() override;

private:
    static inline RecogMode recogMode_ = RecogMode::OneHandHoldSmapho;

    const int njoints = 19;
    std::vector<Engine::Ref<Engine::Collider>> jointColliders_;
    std::vector<Engine::Ref<Engine::Collider>> boneColliders_;
    std::array<bool, nbones> boneCollidersActiveStatus_{};
    std::vector<bool> jointCollidersActiveStatus_ = std::vector<bool>(19, false);
};

}  // namespace Vantrix::V0::Hand
