#include "app/shell/SceneUIManager.h"

#include "engine/scene/Object.h"

namespace Common::Manager {

void SceneUIManager::AddUI(Engine::GameObject& object) {
    Engine::Transform* root = uiRoot();
    if (!root) return;
    object.transform().SetParent(root, true);
    object.transform().localPosition(Engine::Vector3::zero());
    object.transform().localScale(Engine::Vector3::one());
}

void SceneUIManager::RemoveUI(Engine::GameObject& object) {
    Engine::Transform* root = uiRoot();
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->GetChild(i)->gameObject().name() == object.name()) {
            Engine::Object::Destroy(&object);
            return;
        }
    }
}

void SceneUIManager::ClearUI() {
    Engine::Transform* root = uiRoot();
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i)
        Engine::Object::Destroy(&root->GetChild(i)->gameObject());
}

}  // namespace Common::Manager
