#include "app/shell/EventBus.h"

#include <algorithm>

namespace Common {

EventBus& EventBus::Instance() {
    static EventBus instance;
    return instance;
}

void EventBus::AddListener(EventKey key, EventBusHandler handler, bool once) {
    listeners_[key].push_back(EventBusListener{key, std::move(handler), once, nextId_++});
}

void EventBus::RemoveListener(EventKey key, const EventBusHandler& handler) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const EventBusListener& l) { return l.handler == handler; });
    if (found != list.end()) list.erase(found);
}

void EventBus::Dispatch(EventKey key, const EventArgs& args) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return;
    auto& list = it->second;  // map nodes never move; the vector is looked up after each call
    // Who was there at the start, newest first; each is looked up again before its call, so a
    // listener removed by an earlier handler is skipped and none is called twice.
    std::vector<std::uint64_t> order;
    order.reserve(list.size());
    for (auto l = list.rbegin(); l != list.rend(); ++l) order.push_back(l->id);
    const auto find = [&list](std::uint64_t id) {
        return std::find_if(list.begin(), list.end(),
                            [id](const EventBusListener& l) { return l.id == id; });
    };
    for (std::uint64_t id : order) {
        auto at = find(id);
        if (at == list.end()) continue;
        const EventBusHandler handler = at->handler;
        const bool once = at->once;
        handler(args);
        if (!once) continue;
        if (auto self = find(id); self != list.end()) list.erase(self);
    }
}

std::size_t EventBus::ListenerCount(EventKey key) const {
    auto it = listeners_.find(key);
    return it == listeners_.end() ? 0 : it->second.size();
}

void EventBus::ResetForTests() { listeners_.clear(); }

}  // namespace Common
