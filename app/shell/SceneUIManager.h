#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Common::Manager {

// The container of the running effect scene's screen UI: the Main scene's "sceneUI", so an
// additively loaded scene's UI is drawn by the main canvas and cleared when the menu switches
// scenes. Every call does nothing before Init. Main thread only.
class SceneUIManager : public Engine::Component {
public:
    void Init(Engine::Transform* container) { uiRoot_ = container; }
    Engine::Transform* uiRoot() const { return uiRoot_.get(); }

    // Makes the object a child of the container (rotation kept), at local position zero and
    // scale one.
    void AddUI(Engine::GameObject& object);
    // Destroys the object when the container has a child of its name (at the end of the frame).
    void RemoveUI(Engine::GameObject& object);
    // Destroys every child of the container at the end of the frame.
    void ClearUI();

private:
    Engine::Ref<Engine::Transform> uiRoot_;
};

}  // namespace Common::Manager
