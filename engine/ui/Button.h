#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A control that raises onClick when tapped (down and up over it without dragging away) or
// submitted, while interactable. Code raises it with onClick.Invoke(). Main thread only.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    static void DeclareFields(FieldList<Button>& f) {
        DeclareSelectableFields(f);
        f.Field("onClick", &Button::onClick);
    }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
};

}  // namespace Engine
