/*
 * Derives a control's state from flags set by pointer and selection events, and writes the
 * matching colour to the target graphic in every LateUpdate. The state itself is not stored, so a
 * change to interactable, a canvas group or the colours needs no notification to show.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: disabled hides a press, and a press hides selection.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
}

// Does not ask IsInteractable, so a control disabled while held still loses its pressed flag.
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

void Selectable::OnDisable() {
    pointerDown_ = false;
    // LateUpdate's last tint would otherwise remain on the graphic, for example the pressed
    // colour.
    if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    g->tint = c * colors.colorMultiplier;
}

}  // namespace Engine
