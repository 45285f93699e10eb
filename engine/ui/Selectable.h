#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// The tints a control gives its target graphic per state (multiplied into its colour).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ColorBlock, normalColor, highlightedColor,
                                                pressedColor, selectedColor, disabledColor,
                                                colorMultiplier)

// Base of the controls (button, toggle, slider, dropdown, input field, scroll bar): whether
// it takes input (`interactable`, and every canvas group above allowing it), its state
// (normal, pressed, selected, disabled) and the colour tint of its target graphic, applied
// each frame. Main thread only.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    template <class T>
    static void DeclareSelectableFields(FieldList<T>& f) {
        f.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("colors", &Selectable::colors);
    }

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace Engine
