#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/runtime/Delegate.h"

namespace Engine {

template <typename Signature>
class Event;

// A multicast event: handlers run in the order they were added, on the thread that raises.
// Add and Remove are safe from any thread: the handler list is immutable once published; a
// change builds a new list and swaps the pointer in (under a short lock that covers only the
// swap and the raise's pointer copy), so a raise sees the list as it was when the raise began
// and a handler may add or remove handlers (its change applies from the next raise). Suitable
// for class-wide (static) events: the constructor is constexpr, so a static Event is ready
// before any other static initialiser runs.
//
// A handler added twice runs twice; Remove takes out the last occurrence of an equal handler
// (see Delegate for identity) and does nothing when there is none. An exception of a handler
// stops the raise and reaches the code that raised.
template <typename... Args>
class Event<void(Args...)> {
public:
    using Handler = Delegate<void(Args...)>;

    constexpr Event() noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler) {
        if (!handler) return;
        Update([&](List& list) {
            list.push_back(handler);
            return true;
        });
    }

    void Remove(const Handler& handler) {
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return true;
                }
            }
            return false;
        });
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = Snapshot();
        if (!list) return;
        for (const Handler& h : *list) h(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t Count() const {
        auto list = Snapshot();
        return list ? list->size() : 0;
    }
    bool empty() const { return Count() == 0; }
    // Whether a handler equal to `handler` (same function on the same object) is subscribed.
    bool Contains(const Handler& handler) const {
        auto list = Snapshot();
        if (!list) return false;
        for (const Handler& h : *list)
            if (h == handler) return true;
        return false;
    }
    void Clear() {
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        old.swap(handlers_);
    }

private:
    using List = std::vector<Handler>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }

    // Applies `change` to a copy of the current list and publishes it. Changes are serialised
    // by `changing_`, so none is lost; raises only wait for the pointer swap itself.
    template <typename Change>
    void Update(Change&& change) {
        // Lists die outside both locks: a captured object's destructor may use this event.
        std::shared_ptr<const List> current, published;
        std::shared_ptr<List> next;
        std::lock_guard serial(changing_);
        current = Snapshot();
        next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
        if (!change(*next)) return;
        published = std::move(next);
        std::lock_guard lock(mutex_);
        handlers_.swap(published);
    }

    mutable std::mutex mutex_;  // guards the pointer only
    std::mutex changing_;       // one change at a time
    std::shared_ptr<const List> handlers_;
};

}  // namespace Engine
