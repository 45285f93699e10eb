#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// A scroll view: dragging moves `content` inside `viewport` (the scroll view's own rectangle
// when unset) along the enabled axes; let go, it glides on with its velocity, slowing by
// decelerationRate per second, and stays clamped so the content covers the viewport
// (Clamped; Elastic behaves the same here; Unrestricted lets it go anywhere). Put a
// RectMask2D on the viewport to clip. Normalized positions run 0..1 (0 bottom / left).
// Main thread only.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    static void DeclareFields(FieldList<ScrollRect>& f) {
        f.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("movementType", &ScrollRect::movementType)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate)
            .Field("onValueChanged", &ScrollRect::onValueChanged);
    }

    Vector2 velocity() const { return velocity_; }
    void velocity(Vector2 v) { velocity_ = v; }
    // Stops the glide at once.
    void StopMovement() { velocity_ = {}; }
    Vector2 normalizedPosition() const;
    void normalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float v);
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's rectangle in the viewport's space.
    bool ContentInView(Rect& content, Rect& view) const;
    void MoveBy(Vector2 delta);
    void Clamp();
    float PixelsPerUnit() const;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 lastPosition_;
    Vector2 lastReported_{-1, -1};
};

NLOHMANN_JSON_SERIALIZE_ENUM(ScrollRect::MovementType,
                             {{ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                              {ScrollRect::MovementType::Elastic, "Elastic"},
                              {ScrollRect::MovementType::Clamped, "Clamped"}})

}  // namespace Engine
