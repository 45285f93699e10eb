#include "app/sdkfacade/SkyTimer.h"

#include "engine/runtime/Time.h"

namespace KvApp::SDK {

void SkyTimer::AddAction(std::function<void()> action, float delay) {
    actions.push_back({std::move(action), Engine::Time::unscaledTime() + delay});
}

void SkyTimer::Update() {
    const float now = Engine::Time::unscaledTime();
    for (std::size_t i = 0; i < actions.size();) {
        if (actions[i].dueTime > now) {
            ++i;
            continue;
        }
        // Taken out before it runs: the action may add entries (checked in this same walk) or
        // clear the list.
        auto action = std::move(actions[i].action);
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
        if (action) action();
    }
}

}  // namespace KvApp::SDK
