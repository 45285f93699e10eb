#include "app/shell/Esc.h"

#include <algorithm>

#include "app/shell/LatestInstance.h"
#include "engine/input/Input.h"

namespace Common {

Esc* Esc::Inst() { return LatestInstance<Esc>::Get(); }

void Esc::Awake() { LatestInstance<Esc>::Set(this); }

void Esc::AddLisener(Action action, const void* owner) {
    actions_[owner] = std::move(action);
    owners_.push_back(owner);
}

void Esc::RemoveLisener(const void* owner) {
    actions_.erase(owner);
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it != owners_.end()) owners_.erase(it);
}

void Esc::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || owners_.empty()) return;
    auto it = actions_.find(owners_.back());
    if (it == actions_.end()) return;  // added twice and removed once: the action is gone
    const Action action = it->second;  // the action may remove its owner
    if (action) action();
}

}  // namespace Common
