/*
 * Holds the part of UI events that does not depend on the argument list: checked access to the
 * bound listeners, their JSON form, and the warning for a call that could not run. ReadField and
 * WriteField convert the same list from and to JSON, and UIEvent::Invoke works on a copy of it.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Console.h"

namespace Engine {

Object* UIEventBase::GetPersistentTarget(int index) const {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetPersistentEventCount()) return nullptr;
    return persistent_[static_cast<std::size_t>(index)].target.get();
}

std::string UIEventBase::GetPersistentMethodName(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return {};
    return persistent_[static_cast<std::size_t>(index)].method;
}

// Looks at targets only: a listener whose method cannot be called still counts as live.
bool UIEventBase::HasLiveListener() const {
    for (const PersistentCall& c : persistent_)
        if (c.target) return true;
    return false;
}

void UIEventBase::ReadField(const nlohmann::json& value, RefResolver& resolver) {
    if (!value.is_array()) throw std::invalid_argument("expected an array of listeners");
    // Filled aside and moved in after the loop, so a throw on a bad entry leaves the previous
    // listeners in place.
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& item = value[i];
        const std::string at = "listener " + std::to_string(i) + ": ";
        if (!item.is_object()) throw std::invalid_argument(at + "expected an object");
        for (auto it = item.begin(); it != item.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument")
                throw std::invalid_argument(at + "unknown key \"" + it.key() + "\"");
        if (!item.contains("method") || !item["method"].is_string())
            throw std::invalid_argument(at + "\"method\" must be a string");
        PersistentCall call;
        call.method = item["method"].get<std::string>();
        if (call.method.empty() || call.method.size() > 128)
            throw std::invalid_argument(at + "\"method\" must be 1 to 128 characters");
        // A missing target gives an empty reference; the call is still kept, and Invoke passes
        // over it without a warning.
        call.target = item.contains("target") ? Ref<Object>(resolver.Resolve(item["target"]))
                                              : Ref<Object>();
        if (item.contains("argument")) call.argument = item["argument"];
        calls.push_back(std::move(call));
    }
    persistent_ = std::move(calls);
}

nlohmann::json UIEventBase::WriteField(RefWriter& writer) const {
    nlohmann::json out = nlohmann::json::array();
    for (const PersistentCall& c : persistent_) {
        nlohmann::json item{{"target", writer.Write(c.target.get())}, {"method", c.method}};
        // The key is written only for calls that carry an argument; ReadField accepts its absence.
        if (!c.argument.is_null()) item["argument"] = c.argument;
        out.push_back(std::move(item));
    }
    return out;
}

namespace detail {
// The template member UIEvent::NotInvoked forwards here, which keeps Console out of the header.
void LogUnboundCall(const PersistentCall& call) {
    Object* t = call.target.get();
    Console::LogWarning("UIEvent: \"" + call.method + "\" is not a method of \"" +
                        (t ? t->name() : std::string("?")) +
                        "\" that takes these arguments; the listener did nothing");
}
}  // namespace detail

}  // namespace Engine
