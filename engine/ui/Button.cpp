/*
 * Turns clicks and submits into onClick while the button is enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
