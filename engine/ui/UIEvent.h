#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Delegate.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/PersistentCall.h"

namespace Engine {

// The persistent (editor-bound) half of a UI event, shared by every argument list.
class UIEventBase {
public:
    // Listeners bound in the editor, in scene-file order.
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    // The target of listener `index` while it exists (null once destroyed or out of range).
    Object* GetPersistentTarget(int index) const;
    std::string GetPersistentMethodName(int index) const;
    // Whether at least one bound listener's target still exists.
    bool HasLiveListener() const;
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    void AddPersistentListener(PersistentCall call) { persistent_.push_back(std::move(call)); }

    // Scene-file form: an array of calls (see PersistentCall). A call whose method no
    // registered type offers is kept; it runs nothing and is logged when raised.
    void ReadField(const nlohmann::json& value, RefResolver& resolver);
    nlohmann::json WriteField(RefWriter& writer) const;

protected:
    std::vector<PersistentCall> persistent_;
};

// An event of UI elements and editor-set components: listeners bound in the editor
// (persistent, from the scene file) run first, in their order, then the listeners added from
// code, in theirs. Handler identity is that of Delegate: a member function bound to an object
// is removed by naming it again. RemoveAllListeners leaves the bound ones. A listener may add
// or remove listeners while the event runs; the change applies from the next raise. Main
// thread only.
template <class... Args>
class UIEvent : public UIEventBase {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener l) {
        if (l) runtime_.push_back(std::move(l));
    }
    void RemoveListener(const Listener& l) {
        for (auto it = runtime_.rbegin(); it != runtime_.rend(); ++it)
            if (*it == l) {
                runtime_.erase(std::next(it).base());
                return;
            }
    }
    void RemoveAllListeners() { runtime_.clear(); }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) const {
        for (const PersistentCall& call : std::vector<PersistentCall>(persistent_))
            if (call.target && !PersistentCallRegistry::Invoke(call, args...)) NotInvoked(call);
        const std::vector<Listener> copy = runtime_;
        for (const Listener& l : copy) l(args...);
    }

private:
    static void NotInvoked(const PersistentCall& call);
    std::vector<Listener> runtime_;
};

namespace detail {
void LogUnboundCall(const PersistentCall& call);
}

template <class... Args>
void UIEvent<Args...>::NotInvoked(const PersistentCall& call) {
    detail::LogUnboundCall(call);
}

}  // namespace Engine
