#pragma once

#include <string>

#include "app/shell/ResourceLoader.h"
#include "app/shell/ShortTypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Common {

// The Main scene's UI root, on the object "Canvas": other parts show and close their views
// through it. Views are built from the template "View/<T>/<T>" and get a new T. Main thread.
class UIMain : public Engine::Component {
public:
    // The root in use: set before its first frame, none once destroyed.
    static UIMain* Inst();

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Transform> sceneUIRoot;  // the child "SceneUI"

    // A new view of T under "SceneUI" (when asked and present) or under the root, named
    // after T, with a new T added; null (logged) when the template is missing.
    template <class T>
    T* Show(bool underSceneUI) {
        const std::string name = Util::ShortTypeName<T>();
        Engine::GameObject* view = Instantiate(name, underSceneUI);
        return view ? view->AddComponent<T>() : nullptr;
    }
    // Destroys the root's direct child named after T (views under "SceneUI" are not found).
    template <class T>
    void Close() {
        CloseNamed(Util::ShortTypeName<T>());
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::GameObject* Instantiate(const std::string& name, bool underSceneUI);
    void CloseNamed(const std::string& name);
};

}  // namespace Common
