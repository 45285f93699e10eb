#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/EventMessage.h"
#include "engine/runtime/Delegate.h"

namespace Common {

// A handler of EventCenter: equal when it calls the same method on the same object
// (Engine::Delegate), so a component removes what it added by naming it again.
using EffectEventHandler = Engine::Delegate<void(EventMessage&)>;

// One name's handlers, in the order added.
struct EventCenterEntry {
    std::vector<EffectEventHandler> handlers;
};

// The app's hub of events named by strings (EventNames). Owns nothing: whoever adds a handler
// removes it before it goes away. Main thread only; no locks.
class EventCenter {
public:
    // Made on the first call, kept to the end of the run.
    static EventCenter& Instance();

    // Adding a handler again moves it to the end of the name's order (it occurs once).
    void AddListener(std::string_view name, EffectEventHandler handler);
    // Removes the handler's last occurrence; unknown names and handlers change nothing.
    void RemoveListener(std::string_view name, const EffectEventHandler& handler);
    // Calls the name's handlers, first added first, with this message. The list is taken at
    // the call: handlers added or removed meanwhile do not change who is called. A handler's
    // exception ends the dispatch there and reaches the caller.
    void Dispatch(EventMessage& message);
    // The same with the one reused message, overwritten with (name, data); a name never
    // registered creates no message.
    void Dispatch(std::string_view name, std::any data);

    // Number of handlers of a name (0 for an unknown one).
    std::size_t HandlerCount(std::string_view name) const;
    // Drops every entry and the reused message, so each test starts from a new hub.
    void ResetForTests();

private:
    void Raise(const std::vector<EffectEventHandler>& handlers, EventMessage& message);

    std::map<std::string, EventCenterEntry, std::less<>> entries_;
    std::unique_ptr<EventMessage> cached_;
};

}  // namespace Common
