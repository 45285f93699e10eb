/*
 * Keeps a list of handlers for each event name and calls them in the order added. Both Dispatch
 * overloads look the name up and hand its list to Raise; the one taking a name and data fills a
 * single reused message, so a nested dispatch by name changes the message an outer one is still
 * passing on. An entry stays when its last handler goes, until ResetForTests.
 */
#include "app/shell/EventCenter.h"

#include <algorithm>

namespace Common {
namespace {

void RemoveLast(std::vector<EffectEventHandler>& list, const EffectEventHandler& handler) {
    auto it = std::find(list.rbegin(), list.rend(), handler);
    // A reverse iterator's base() points one past its element, so stepping on once first gives the
    // forward iterator to erase.
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

EventCenter& EventCenter::Instance() {
    static EventCenter instance;
    return instance;
}

void EventCenter::AddListener(std::string_view name, EffectEventHandler handler) {
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), EventCenterEntry{}).first;
    RemoveLast(it->second.handlers, handler);
    it->second.handlers.push_back(std::move(handler));
}

void EventCenter::RemoveListener(std::string_view name, const EffectEventHandler& handler) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    RemoveLast(it->second.handlers, handler);
}

void EventCenter::Raise(const std::vector<EffectEventHandler>& handlers, EventMessage& message) {
    if (handlers.empty()) return;
    // The copy keeps the loop's iterators valid when a handler adds or removes handlers of this
    // name.
    const std::vector<EffectEventHandler> snapshot = handlers;
    for (const auto& handler : snapshot) handler(message);
}

void EventCenter::Dispatch(EventMessage& message) {
    auto it = entries_.find(message.Name());
    if (it == entries_.end()) return;
    Raise(it->second.handlers, message);
}

void EventCenter::Dispatch(std::string_view name, std::any data) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    if (cached_)
        cached_->Set(std::string(name), std::move(data));
    else
        cached_ = std::make_unique<EventMessage>(std::string(name), std::move(data));
    // The map's entries never move, so the list stays valid while handlers add names.
    Raise(it->second.handlers, *cached_);
}

std::size_t EventCenter::HandlerCount(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.handlers.size();
}

void EventCenter::ResetForTests() {
    entries_.clear();
    cached_.reset();
}

}  // namespace Common
