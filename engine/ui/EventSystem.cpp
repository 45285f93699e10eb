/*
 * Follows each finger from press to release and turns it into handler calls on scene objects.
 * Update refreshes the finger's entry in pointers_ and passes it to ProcessPress, ProcessMove or
 * ProcessRelease; the press decides which objects take the press and the drag, and the later steps
 * use those choices. RaycastScreen supplies the hits, and GetEventHandler climbs from a hit to the
 * nearest object with an active handler. Handlers may destroy objects, so targets are held as Ref
 * and tested again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/EnabledList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

EnabledList<EventSystem>& Enabled() {
    static EnabledList<EventSystem> list;
    return list;
}

}  // namespace

EventSystem* EventSystem::current() {
    for (EventSystem* e : Enabled().items())
        if (e->IsAlive() && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() { Enabled().Add(this); }
// Fingers still down are forgotten without an up or end-drag call; the selection is kept.
void EventSystem::OnDisable() {
    Enabled().Remove(this);
    pointers_.clear();
}

// Tests graphics in reverse order, canvas by canvas, so the first result is the top-most. A
// graphic counts only if it is an active raycast target, its canvas group lets rays hit it, the
// point is inside its rectangle and the masks let the point through.
std::vector<RaycastResult> EventSystem::RaycastScreen(Vector2 screen) {
    std::vector<RaycastResult> out;
    const auto roots = Canvas::rootCanvases();
    // Later canvases draw on top: walk from the top down.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* root = *it;
        if (root->renderMode == RenderMode::WorldSpace) continue;
        const auto graphics = root->GetComponentsInChildren<Graphic>();
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
            Graphic* g = graphics[static_cast<std::size_t>(i)];
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            if (!CanvasGroup::BlocksRaycasts(g->gameObject())) continue;
            Vector2 local;
            if (!RectTransformUtility::ScreenPointToLocal(*rt, screen, local) ||
                !rt->rect().Contains(local))
                continue;
            if (!RectMask2D::PassesMasks(*g, screen)) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.graphic = g;
            // The index in the canvas's list of graphics serves as depth, so it is comparable only
            // between hits on the same canvas.
            r.depth = i;
            r.sortingOrder = root->sortingOrder;
            r.screenPosition = screen;
            out.push_back(r);
        }
    }
    return out;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const {
    results = RaycastScreen(screen);
}

// A negative id takes the first touch in the list. With no matching touch the answer is false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Touch& t : Input::touches())
        if (pointerId < 0 || t.fingerId == pointerId) return !RaycastScreen(t.position).empty();
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // The new selection is stored before OnDeselect runs, so a handler asking for the current
    // object already sees the new one.
    selected_ = go;
    if (old)
        for (Component* c : old->GetComponents<Component>())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c)) h->OnDeselect();
    // An OnDeselect handler may have selected something else; then this object gets no OnSelect.
    if (go && selected_.get() == go)
        for (Component* c : go->GetComponents<Component>())
            if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnSelect();
}

void EventSystem::ProcessPress(PointerEventData& e) {
    const auto hits = RaycastScreen(e.position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressPosition = e.position;
    e.eligibleForClick = true;
    e.dragging = false;
    // Update measured the delta from the entry's previous position, which is (0, 0) for a new
    // finger: a press at (300, 200) would otherwise report a jump of that size.
    e.delta = {};
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
    e.rawPointerPress = hit;
    e.pointerEnter = hit;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles clicks but not downs still counts as pressed, which the release needs
    // in order to click it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = pressed;
    // Pressing selects what was pressed, or clears the selection when nothing was.
    SetSelectedGameObject(pressed ? pressed : GetEventHandler<ISelectHandler>(hit));
    // The drag target is looked up separately from the pressed one, so a button inside a draggable
    // parent can take the press while the parent takes the drag.
    e.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (GameObject* d = e.pointerDrag.get())
        ExecuteHierarchy<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessMove(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    // The distance is measured from the press, not from the last frame: with a threshold of 10,
    // moves of 6 and then 5 pixels the same way start the drag at 11.
    if (!e.dragging && (e.position - e.pressPosition).magnitude() >= pixelDragThreshold) {
        ExecuteHierarchy<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // A drag that moved off the pressed object is no click.
        if (e.pointerPress.get() != drag) {
            // The pressed object gets its up call now, because the release will no longer find it
            // in pointerPress. An object that takes both press and drag keeps its press and can
            // still be clicked.
            if (GameObject* p = e.pointerPress.get())
                ExecuteHierarchy<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
        }
    }
    // Runs in the same frame as the begin call, and also for a finger that rests during a drag.
    // The target is tested again because OnBeginDrag may have destroyed it.
    if (e.dragging && e.pointerDrag)
        ExecuteHierarchy<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// The order is up, click, end of drag. The click goes out only if the click handler found under
// the finger now is the pressed object, so sliding off a button before lifting cancels it.
void EventSystem::ProcessRelease(PointerEventData& e) {
    const auto hits = RaycastScreen(e.position);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    if (GameObject* p = e.pointerPress.get()) {
        ExecuteHierarchy<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (e.eligibleForClick && e.pointerPress &&
            GetEventHandler<IPointerClickHandler>(over) == e.pointerPress.get()) {
            ++e.clickCount;
            ExecuteHierarchy<IPointerClickHandler>(
                e.pointerPress.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (e.dragging && e.pointerDrag)
        ExecuteHierarchy<IEndDragHandler>(e.pointerDrag.get(),
                                          [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::Update() {
    // A handler may destroy this event system, so the loop checks this reference before it touches
    // members for the next finger.
    Ref<EventSystem> self(this);
    // Works on a copy, so the loop does not depend on the input's list staying unchanged while
    // handlers run.
    for (const Touch& t : std::vector<Touch>(Input::touches())) {
        if (!self) return;
        PointerEventData& e = pointers_[t.fingerId];
        e.pointerId = t.fingerId;
        e.delta = t.position - e.position;
        e.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                ProcessPress(e);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                ProcessMove(e);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The final position is checked against the drag threshold first, so a last quick
                // move can still begin a drag and rule out the click.
                ProcessMove(e);
                ProcessRelease(e);
                // The next press of this finger id starts from a fresh entry.
                pointers_.erase(t.fingerId);
                break;
        }
    }
    if (!self) return;
    if (GameObject* s = selected_.get()) {
        for (Component* c : s->GetComponents<Component>())
            if (auto* h = dynamic_cast<IUpdateSelectedHandler*>(c); h && c->isActiveAndEnabled())
                h->OnUpdateSelected();
        // The selection is read again before each key, since the handlers run just before may have
        // cleared or changed it.
        if (sendNavigationEvents && selected_ && Input::GetKeyDown(KeyCode::Return))
            ExecuteHierarchy<ISubmitHandler>(selected_.get(), [](ISubmitHandler& h) { h.OnSubmit(); });
        if (sendNavigationEvents && selected_ && Input::GetKeyDown(KeyCode::Escape))
            ExecuteHierarchy<ICancelHandler>(selected_.get(), [](ICancelHandler& h) { h.OnCancel(); });
    }
}

}  // namespace Engine
