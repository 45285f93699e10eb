#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };
NLOHMANN_JSON_SERIALIZE_ENUM(EventTriggerType, {{EventTriggerType::PointerDown, "PointerDown"},
                                                {EventTriggerType::PointerUp, "PointerUp"},
                                                {EventTriggerType::PointerClick, "PointerClick"},
                                                {EventTriggerType::BeginDrag, "BeginDrag"},
                                                {EventTriggerType::Drag, "Drag"},
                                                {EventTriggerType::EndDrag, "EndDrag"}})

// Raises an event per pointer call its object receives (next to the object's own control:
// a slider's drag begin and end, its release). Listeners get the pointer's data. Main thread.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    static void DeclareFields(FieldList<EventTrigger>&) {}

    // The event of one kind (made on first use).
    UIEvent<PointerEventData*>& On(EventTriggerType type);

    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }

private:
    void Raise(EventTriggerType type, PointerEventData& e);
    std::vector<std::pair<EventTriggerType, std::unique_ptr<UIEvent<PointerEventData*>>>> events_;
};

}  // namespace Engine
