#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace KvApp::SDK {

// Delayed actions of the sky scene, in unscaled time. Once per frame every entry that is due
// runs (in insertion order, entries added by a running action included) and is removed. Main
// thread only.
class SkyTimer : public Engine::Component {
public:
    struct Entry {
        std::function<void()> action;
        float dueTime = 0;  // unscaled seconds
    };

    // Appends `action`, due `delay` seconds of unscaled time from now.
    void AddAction(std::function<void()> action, float delay);
    void Clear() { actions.clear(); }
    std::size_t Count() const { return actions.size(); }

protected:
    void Update() override;

private:
    std::vector<Entry> actions;
};

}  // namespace KvApp::SDK
