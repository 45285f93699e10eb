#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue picked by dragging: a touch or drag sets the value
// from the finger's position along the fill area (`fillRect`'s parent, else the slider);
// `fillRect` stretches to the value and `handleRect` sits at it. Setting the value from code
// to a different value raises onValueChanged too; SetValueWithoutNotify does not. Subclasses
// (and an EventTrigger on the object) see the drag begin, the drag end and the release.
// Main thread only.
class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    static void DeclareFields(FieldList<Slider>& f) {
        DeclareSelectableFields(f);
        f.Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("direction", &Slider::direction)
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("value", &Slider::value_)
            .Field("onValueChanged", &Slider::onValueChanged);
    }

    float value() const;
    void value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void normalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateFromPointer(const PointerEventData& e);
    void UpdateVisuals();

    float value_ = 0;
};

NLOHMANN_JSON_SERIALIZE_ENUM(Slider::Direction, {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                 {Slider::Direction::RightToLeft, "RightToLeft"},
                                                 {Slider::Direction::BottomToTop, "BottomToTop"},
                                                 {Slider::Direction::TopToBottom, "TopToBottom"}})

}  // namespace Engine
