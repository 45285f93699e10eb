#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

namespace Vantrix::V0 {

// The pre-processors of a stream manager, run in registration order on the framework's
// thread. The list holds what it is given without owning it; a walk holds the list's lock, so
// Remove (main thread) returns only when no frame is using the removed hook any more, and the
// caller may then destroy it. A hook must not add or remove hooks from inside a walk.
template <class Hook>
class PreProcessorList {
public:
    // Registering twice runs the hook twice.
    void Add(Hook* hook) {
        if (!hook) return;
        std::lock_guard lock(mutex_);
        hooks_.push_back(hook);
    }
    // Removes the first occurrence; nothing when absent.
    void Remove(Hook* hook) {
        std::lock_guard lock(mutex_);
        if (auto it = std::find(hooks_.begin(), hooks_.end(), hook); it != hooks_.end())
            hooks_.erase(it);
    }
    // Calls visit(hook) for each hook in order.
    template <class Visit>
    void ForEach(Visit&& visit) {
        std::lock_guard lock(mutex_);
        for (Hook* hook : hooks_) visit(*hook);
    }

private:
    std::mutex mutex_;
    std::vector<Hook*> hooks_;
};

}  // namespace Vantrix::V0
