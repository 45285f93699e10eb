#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/Delegate.h"

namespace Engine {

template <typename Signature>
class Event;

// A multicast event: handlers run in the order they were added, on the thread that raises.
// Add and Remove are safe from any thread: the handler list is copied on change and swapped
// in with a compare-and-swap, so a raise sees the list as it was when the raise began and a
// handler may add or remove handlers (its change applies from the next raise). Suitable for
// class-wide (static) events: the constructor is constexpr, so a static Event is ready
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
        std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
        if (!list) return;
        for (const Handler& h : *list) h(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t Count() const {
        auto list = handlers_.load(std::memory_order_acquire);
        return list ? list->size() : 0;
    }
    bool empty() const { return Count() == 0; }
    void Clear() { handlers_.store(nullptr, std::memory_order_release); }

private:
    using List = std::vector<Handler>;

    // Applies `change` to a copy of the current list and publishes it, retrying from the list
    // found when another thread changed it meanwhile.
    template <typename Change>
    void Update(Change&& change) {
        std::shared_ptr<const List> current = handlers_.load(std::memory_order_acquire);
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!change(*next)) return;
            std::shared_ptr<const List> published = std::move(next);
            if (handlers_.compare_exchange_weak(current, published, std::memory_order_acq_rel,
                                                std::memory_order_acquire))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
};

}  // namespace Engine
