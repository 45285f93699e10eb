#include "app/shell/UIMain.h"

#include "app/shell/LatestInstance.h"
#include "engine/core/Console.h"
#include "engine/scene/Object.h"

namespace Common {

UIMain* UIMain::Inst() { return LatestInstance<UIMain>::Get(); }

void UIMain::Start() {
    LatestInstance<UIMain>::Set(this);
    canvas = GetComponent<Engine::Canvas>();
    sceneUIRoot = transform().Find("SceneUI");
}

void UIMain::OnDestroy() {
    if (LatestInstance<UIMain>::Get() == this) LatestInstance<UIMain>::Set(nullptr);
}

Engine::GameObject* UIMain::Instantiate(const std::string& name, bool underSceneUI) {
    auto tmpl = ResourceLoader::Load<Engine::Template>("View/" + name + "/" + name);
    if (!tmpl) {
        Engine::Console::LogError("UIMain: no view template View/" + name + "/" + name);
        return nullptr;
    }
    Engine::Transform* parent =
        underSceneUI && sceneUIRoot ? sceneUIRoot.get() : &transform();
    Engine::GameObject* view = tmpl->Instantiate(parent);
    if (view) view->name(name);
    return view;
}

void UIMain::CloseNamed(const std::string& name) {
    for (int i = 0; i < transform().childCount(); ++i) {
        Engine::Transform* child = transform().GetChild(i);
        if (child->gameObject().name() == name) {
            Engine::Object::Destroy(&child->gameObject());
            return;
        }
    }
}

}  // namespace Common
