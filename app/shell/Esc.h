#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Common {

// Routes the back key (Escape, as the phone delivers it; Engine::Input) to the owner
// registered last, once per press: the menu, its list and the
// settings panel each register while enabled, so the key closes what is on top. The most
// recently created component is the instance. Main thread only.
class Esc : public Engine::Component {
public:
    using Action = std::function<void()>;

    static Esc* Inst();

    // Sets the owner's action (replacing an earlier one) and puts the owner last.
    void AddLisener(Action action, const void* owner);
    // Forgets the owner's action and its first place in the order; unknown owners are ignored.
    void RemoveLisener(const void* owner);

protected:
    void Awake() override;
    void Update() override;

private:
    std::map<const void*, Action> actions_;
    std::vector<const void*> owners_;
};

}  // namespace Common
