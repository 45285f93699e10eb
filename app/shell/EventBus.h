#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/runtime/Delegate.h"

namespace Common {

// A key of EventBus: an enumeration value with its type, so two enumerations' zeros differ.
class EventKey {
public:
    template <class E>
    requires std::is_enum_v<E>
    EventKey(E value)  // NOLINT: implicit, keys are written as enumeration values
        : type_(typeid(E)), value_(static_cast<std::int64_t>(value)) {}

    friend bool operator<(const EventKey& a, const EventKey& b) {
        if (a.type_ != b.type_) return a.type_ < b.type_;
        return a.value_ < b.value_;
    }
    friend bool operator==(const EventKey& a, const EventKey& b) {
        return a.type_ == b.type_ && a.value_ == b.value_;
    }

private:
    std::type_index type_;
    std::int64_t value_;
};

using EventArgs = std::vector<std::any>;
// Equal when it calls the same method on the same object (Engine::Delegate).
using EventBusHandler = Engine::Delegate<void(const EventArgs&)>;

struct EventBusListener {
    EventKey key;
    EventBusHandler handler;
    bool once = false;
    std::uint64_t id = 0;  // tells a listener from an equal one added again
};

// The app's hub of events keyed by enumeration values. Owns nothing: whoever adds a listener
// removes it before it goes away. Main thread only; no locks.
class EventBus {
public:
    static EventBus& Instance();

    // Appends a listener; the same handler twice is called twice. A once-listener is removed
    // right after its first call.
    void AddListener(EventKey key, EventBusHandler handler, bool once = false);
    // Removes the oldest listener with this handler; at most one per call.
    void RemoveListener(EventKey key, const EventBusHandler& handler);
    // Calls the key's listeners newest first, each with the same arguments. A listener added
    // meanwhile is first called by the next dispatch. A handler that removes listeners of this
    // key is tolerated: a removed listener is not called, and none is called twice. A
    // handler's exception ends the dispatch there and reaches the caller (a failed
    // once-listener stays).
    void Dispatch(EventKey key, const EventArgs& args = {});

    std::size_t ListenerCount(EventKey key) const;
    void ResetForTests();

private:
    std::map<EventKey, std::vector<EventBusListener>> listeners_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Common
