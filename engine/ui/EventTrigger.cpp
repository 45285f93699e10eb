/*
 * Keeps one event per requested kind. Each is allocated separately, so references from On stay
 * valid as the list grows; unrequested kinds raise nothing.
 */
#include "engine/ui/EventTrigger.h"

namespace Engine {

UIEvent<PointerEventData*>& EventTrigger::On(EventTriggerType type) {
    for (auto& [t, e] : events_)
        if (t == type) return *e;
    events_.emplace_back(type, std::make_unique<UIEvent<PointerEventData*>>());
    return *events_.back().second;
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& e) {
    for (auto& [t, ev] : events_)
        if (t == type) ev->Invoke(&e);
}

}  // namespace Engine
