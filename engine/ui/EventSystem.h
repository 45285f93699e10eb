#pragma once

#include <map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

// Routes the touches of Input to the UI each frame (in its Update): a finger going down
// ray-casts the screen-space canvases at its position and gives OnPointerDown to the
// top-most raycast-target graphic's object or the nearest parent that handles it (which also
// becomes the selected object); moving further than pixelDragThreshold begins a drag on the
// object that handles drags; lifting it gives OnPointerUp to the pressed object and
// OnPointerClick when the finger is still over it and did not drag. Handlers run on every
// component of the receiving object that implements them. The first enabled event system
// is `current()`. Main thread only.
class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    static void DeclareFields(FieldList<EventSystem>& f) {
        f.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
            .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
    }

    static EventSystem* current();

    // Every raycast-target graphic under the screen point, top-most first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    static std::vector<RaycastResult> RaycastScreen(Vector2 screenPosition);
    // Whether a finger (the first when -1) is over a UI graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the current object (OnDeselect) and selects `go` (OnSelect); null clears.
    void SetSelectedGameObject(GameObject* go);

    // Calls `f` on every component of the first object from `go` up its parents that has a
    // component implementing H; returns that object (null when none).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f);
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessPress(PointerEventData& e);
    void ProcessMove(PointerEventData& e);
    void ProcessRelease(PointerEventData& e);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (Component* c : o->GetComponents<Component>())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
    return nullptr;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (!target) return nullptr;
    Ref<GameObject> alive(target);
    for (Component* c : target->GetComponents<Component>()) {
        if (!alive) break;
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) f(*h);
    }
    return target;
}

}  // namespace Engine
