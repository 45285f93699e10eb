#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Coroutine.h"

namespace Engine {
class Component;
}

namespace Engine::detail {

struct RoutineRecord {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<Routine::promise_type> handle;
    RoutineWait wait;
    std::vector<std::uint64_t> waiters;  // routines awaiting this one
    bool running = false;                // on the call stack right now
    bool stopRequested = false;          // stop once it next suspends
};

// Runs the routines of one player run on the main thread. Records are kept in start order,
// which is the order in which the frame's resume points visit them.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    Coroutine Start(Component& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAllFor(const Component& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const { return records_.size(); }

    // The frame's resume points: after the update walk, and at the end of the frame.
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    void SetWait(RoutineRecord& record, RoutineWait wait);

private:
    RoutineRecord* Find(std::uint64_t id) const;
    std::vector<std::uint64_t> Ids() const;
    void Step(RoutineRecord& record);
    // Ends a routine that is not on the stack: destroys its frame and wakes its waiters.
    void Finish(std::uint64_t id, bool completed);
    bool ReadyAfterUpdate(RoutineRecord& record, bool& failed);

    std::map<std::uint64_t, std::unique_ptr<RoutineRecord>> records_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine::detail
