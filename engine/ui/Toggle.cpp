/*
 * Clicks, submits and the setters change one flag, which Start and LateUpdate copy to the
 * graphic's enabled state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::isOn(bool value) {
    if (value == isOn_) return;
    // Stored before the event is raised, so a listener that reads isOn sees the new value.
    isOn_ = value;
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) { isOn_ = value; }

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) isOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (isActiveAndEnabled() && IsInteractable()) isOn(!isOn_);
}

void Toggle::Start() { LateUpdate(); }

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (Graphic* g = graphic.get()) g->enabled(isOn_);
}

}  // namespace Engine
