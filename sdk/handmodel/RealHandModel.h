#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "sdk/handmodel/HandCollider.h"
#include "sdk/handmodel/IHandModel.h"

namespace Vantrix::V0::Hand {

// A list of rigged hand templates, handModels (resource paths: "Prefabs/HandRig"), of which
// the chosen one is instantiated twice under this node, a left and a right hand, each posed by
// its handBoneRemapper3 from its own points; the optional colliders are turned with the screen
// alongside, and both hands and colliders switched on and off together. Creation chooses entry
// 9, so a list of fewer than ten shows nothing until ChangeHandMaterial picks one.
// Main thread.
class RealHandModel : public Engine::Component {
public:
    std::vector<std::string> handModels;
    Engine::Ref<HandCollider> handColliderLeft;
    Engine::Ref<HandCollider> handColliderRight;
    bool autoRotate = true;

    static void DeclareFields(Engine::FieldList<RealHandModel>& f) {
        f.Field("handModels", &RealHandModel::handModels)
            .Field("handColliderLeft", &RealHandModel::handColliderLeft)
            .Field("handColliderRight", &RealHandModel::handColliderRight)
            .Field("autoRotate", &RealHandModel::autoRotate);
    }

    // Replaces both hands by instances of template `materialIndex` (nothing for an index
    // outside the list, or a template that cannot be loaded), in this object's layer, shown
    // as the old right hand was (shown when there was none).
    void ChangeHandMaterial(int materialIndex);
    // The templates' names, in list order (a path that cannot be loaded gives its path).
    std::vector<std::string> GetObjectNames() const;
    // Shows or hides both hands and enables or disables both colliders (those that exist).
    void ShowRealHandToggleChanged(bool show);

    IHandModel* LeftHandModel();
    IHandModel* RightHandModel();
    int CurrentHandModelIndex() const { return currentHandModelIndex_; }
    Engine::GameObject* humanHandLeft() const { return humanHandLeft_.get(); }
    Engine::GameObject* humanHandRight() const { return humanHandRight_.get(); }
    const std::vector<Engine::Ref<Engine::Transform>>& leftJoints() const { return leftJoints_; }
    const std::vector<Engine::Ref<Engine::Transform>>& rightJoints() const { return rightJoints_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void setAutoRotates();
    // Binds a new instance to its hand; its IHandModel.
    IHandModel* Bind(Engine::GameObject& instance, HandStatus hand, std::vector<Engine::Ref<Engine::Transform>>& joints,
                     Engine::Ref<Engine::Transform>& armature);

    Engine::Ref<Engine::GameObject> humanHandLeft_, humanHandRight_;
    IHandModel* leftHandModel_ = nullptr;
    IHandModel* rightHandModel_ = nullptr;
    int currentHandModelIndex_ = 0;
    Engine::Ref<Engine::Transform> handArmatureLeft_, handArmatureRight_;
    std::vector<Engine::Ref<Engine::Transform>> leftJoints_, rightJoints_;
    bool lastAR_ = true;
};

}  // namespace Vantrix::V0::Hand
