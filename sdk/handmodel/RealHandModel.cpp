/*
 * Builds a left and a right hand from one template and keeps them and the two optional colliders
 * in step. ChangeHandMaterial does the main work: it loads the template, destroys the old pair,
 * instantiates a new one and lets Bind tie each hand to its side through its remapper. The
 * references to the hands may be empty and are tested before use; the IHandModel pointers are
 * caches beside them.
 */
#include "sdk/handmodel/RealHandModel.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "sdk/handmodel/handBoneRemapper3.h"

namespace Vantrix::V0::Hand {

void RealHandModel::Awake() {
    ChangeHandMaterial(9);
    // ChangeHandMaterial returns early when index 9 is outside the list, and the colliders still
    // need the setting then.
    setAutoRotates();
}

void RealHandModel::Update() {
    // autoRotate is a plain public field, so a write to it is noticed here, at the next Update.
    if (autoRotate != lastAR_) {
        setAutoRotates();
        lastAR_ = autoRotate;
    }
}

void RealHandModel::ChangeHandMaterial(int materialIndex) {
    if (materialIndex < 0 || materialIndex >= static_cast<int>(handModels.size())) return;
    // Loaded before anything is destroyed, so a template that fails to load leaves the old hands
    // in place.
    std::shared_ptr<const Engine::Template> source = Engine::Template::Load(handModels[static_cast<std::size_t>(materialIndex)]);
    if (!source) return;
    bool visible = true;
    // The right hand comes last, so its state overwrites the left one's in visible.
    for (Engine::Ref<Engine::GameObject>* hand : {&humanHandLeft_, &humanHandRight_}) {
        if (Engine::GameObject* old = hand->get()) {
            visible = old->activeInHierarchy();
            Engine::Object::DestroyImmediate(old);
        }
        hand->Reset();
    }
    leftHandModel_ = rightHandModel_ = nullptr;
    Engine::GameObject* left = source->Instantiate(&transform());
    Engine::GameObject* right = source->Instantiate(&transform());
    if (!left || !right) {
        // One hand without the other is not kept. The old pair is already gone, so this return
        // leaves no hands and the index unchanged.
        if (left) Engine::Object::DestroyImmediate(left);
        if (right) Engine::Object::DestroyImmediate(right);
        return;
    }
    humanHandLeft_ = left;
    humanHandRight_ = right;
    for (Engine::GameObject* go : {left, right}) {
        Engine::SetLayerRecursively(*go, gameObject().layer());
        go->SetActive(visible);
    }
    leftHandModel_ = Bind(*left, HandStatus::LeftHand, leftJoints_, handArmatureLeft_);
    rightHandModel_ = Bind(*right, HandStatus::RightHand, rightJoints_, handArmatureRight_);
    // The new remappers have not been given autoRotate yet, and Update would not pass it on while
    // the field is unchanged.
    setAutoRotates();
    currentHandModelIndex_ = materialIndex;
}

IHandModel* RealHandModel::Bind(Engine::GameObject& instance, HandStatus hand,
                                std::vector<Engine::Ref<Engine::Transform>>& joints,
                                Engine::Ref<Engine::Transform>& armature) {
    auto* remapper = instance.GetComponent<handBoneRemapper3>();
    if (!remapper) return nullptr;
    joints = remapper->modelJoints;
    remapper->LRHand(hand);
    armature = remapper->Armature();
    return instance.GetComponent<IHandModel>();
}

std::vector<std::string> RealHandModel::GetObjectNames() const {
    std::vector<std::string> names;
    for (const std::string& path : handModels) {
        std::string error;
        std::shared_ptr<const Engine::Template> t = Engine::Template::Load(path, error);
        names.push_back(t ? t->name() : path);
    }
    return names;
}

void RealHandModel::ShowRealHandToggleChanged(bool show) {
    for (const auto& hand : {humanHandLeft_, humanHandRight_})
        if (Engine::GameObject* go = hand.get()) go->SetActive(show);
    for (const auto& collider : {handColliderLeft, handColliderRight})
        if (HandCollider* c = collider.get()) c->enabled(show);
}

IHandModel* RealHandModel::LeftHandModel() {
    // With no hand the cached pointer is dropped; with a hand but no cached pointer, each call
    // repeats the lookup until it finds one.
    if (!humanHandLeft_) leftHandModel_ = nullptr;
    else if (!leftHandModel_) leftHandModel_ = humanHandLeft_->GetComponent<IHandModel>();
    return leftHandModel_;
}

IHandModel* RealHandModel::RightHandModel() {
    if (!humanHandRight_) rightHandModel_ = nullptr;
    else if (!rightHandModel_) rightHandModel_ = humanHandRight_->GetComponent<IHandModel>();
    return rightHandModel_;
}

void RealHandModel::setAutoRotates() {
    for (const auto& hand : {humanHandLeft_, humanHandRight_})
        if (Engine::GameObject* go = hand.get())
            if (auto* remapper = go->GetComponent<handBoneRemapper3>()) remapper->autoRotate(autoRotate);
    for (const auto& collider : {handColliderLeft, handColliderRight})
        if (HandCollider* c = collider.get()) c->autoRotate(autoRotate);
}

}  // namespace Vantrix::V0::Hand
