/*
 * Keeps suspended coroutines in a table and resumes them when what they await has come. Start
 * registers a routine and runs its first step inside the call; an awaiter then files a wait
 * through SetRoutineWait, and the two resume points of the frame check those waits and Step the
 * routines that are due. Finish takes a routine out of the table, destroys its frame and wakes the
 * routines awaiting it. Routine code may call back in to start or stop others, so the loops hold
 * ids and look each one up again instead of keeping pointers.
 */
#include "engine/scene/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeName.h"
#include "engine/scene/World.h"

namespace Engine::detail {
namespace {

// Clock sums drift by a few ulps; a wait due "now" must not slip a frame.
constexpr double kTimeSlack = 1e-7;

std::string Describe(const Component* owner) {
    if (!owner) return "a routine";
    return "coroutine of " + TypeName(typeid(*owner)) + " on \"" + owner->name() + "\"";
}

// Rethrows the stored exception because that is the only way to reach its message; anything not
// derived from std::exception is logged as "unknown exception".
void LogFailure(const Component* owner, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Console::LogError("Exception in " + Describe(owner) + ": " + what);
}

RoutineScheduler* CurrentScheduler() {
    World* w = World::Current();
    return w ? &w->routines : nullptr;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // Only reached with routines left when a player quits without destroying their owners.
    for (auto& [id, record] : records_) {
        if (record->handle) record->handle.destroy();
    }
}

// Takes over the coroutine frame from the routine; an empty routine gives an empty Coroutine. The
// record is in the table before the first step, so the body can already be found, awaited or
// stopped while it runs.
Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->owner = &owner;
    record->handle = handle;
    handle.promise().record = record.get();
    RoutineRecord& r = *record;
    records_.emplace(r.id, std::move(record));
    // Copied first because Step may finish the routine and free the record, leaving r dangling.
    // The returned Coroutine may therefore name a routine that has already ended.
    std::uint64_t id = r.id;
    Step(r);
    return Coroutine(id);
}

RoutineRecord* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

std::vector<std::uint64_t> RoutineScheduler::Ids() const {
    std::vector<std::uint64_t> ids;
    ids.reserve(records_.size());
    for (const auto& [id, record] : records_) ids.push_back(id);
    return ids;
}

// True from Start until Finish, also while suspended; RoutineRecord::running is narrower and
// covers only the time on the call stack.
bool RoutineScheduler::IsRunning(std::uint64_t id) const { return Find(id) != nullptr; }

void RoutineScheduler::Stop(std::uint64_t id) {
    RoutineRecord* r = Find(id);
    if (!r) return;
    // A frame on the call stack cannot be destroyed, so the request is only noted; Step acts on it
    // at the next suspension.
    if (r->running) {
        r->stopRequested = true;
        return;
    }
    Finish(id, false);
}

void RoutineScheduler::StopAllFor(const Component& owner) {
    for (std::uint64_t id : Ids()) {
        RoutineRecord* r = Find(id);
        if (r && r->owner == &owner) Stop(id);
    }
}

void RoutineScheduler::SetWait(RoutineRecord& record, RoutineWait wait) {
    if (wait.kind == RoutineWait::Kind::Routine) {
        // A routine that has already ended will never wake anyone, so awaiting it becomes Ready
        // and the next update pass that visits the record resumes it.
        if (RoutineRecord* awaited = Find(wait.routine))
            awaited->waiters.push_back(record.id);
        else
            wait.kind = RoutineWait::Kind::Ready;
    }
    record.wait = std::move(wait);
}

void RoutineScheduler::Step(RoutineRecord& record) {
    World::Guard guard;
    std::uint64_t id = record.id;
    record.running = true;
    // Cleared before resuming, since the body files its next wait through SetWait during resume().
    record.wait = {};
    record.handle.resume();
    // The record outlives its own step: nothing erases a running record.
    record.running = false;
    auto& promise = record.handle.promise();
    if (promise.exception) {
        // Logged before Finish, which destroys the frame and the promise holding the exception.
        LogFailure(record.owner, promise.exception);
        promise.exception = nullptr;
    }
    // Tested before stopRequested: a routine that asked to stop but reached its end counts as
    // completed. After either Finish the record is gone and must not be touched.
    if (record.handle.done()) {
        Finish(id, true);
    } else if (record.stopRequested) {
        Finish(id, false);
    }
}

void RoutineScheduler::Finish(std::uint64_t id, bool completed) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    std::unique_ptr<RoutineRecord> record = std::move(it->second);
    records_.erase(it);
    // Destroying a suspended frame runs the destructors of its live locals (clean-up code),
    // which may start or stop routines: the record is already out of the table.
    World::Guard guard;
    if (record->handle) record->handle.destroy();
    for (std::uint64_t waiterId : record->waiters) {
        RoutineRecord* waiter = Find(waiterId);
        // The waiter may have been stopped, be on the stack, or have moved on to another wait
        // since it signed up; it is woken only if it still awaits this id.
        if (!waiter || waiter->running || waiter->wait.kind != RoutineWait::Kind::Routine ||
            waiter->wait.routine != id)
            continue;
        // Completion resumes the waiter right here, in the same frame; a stop leaves it Ready for
        // an update pass, so no waiter's code runs inside the Stop call.
        if (completed) {
            Step(*waiter);
        } else {
            waiter->wait = MakeWait(RoutineWait::Kind::Ready);
        }
    }
}

bool RoutineScheduler::ReadyAfterUpdate(RoutineRecord& r, bool& failed) {
    using Kind = RoutineWait::Kind;
    switch (r.wait.kind) {
        case Kind::Frames:
            return Time::frameCount() >= r.wait.frame;
        case Kind::ScaledTime:
            return Time::timeAsDouble() + kTimeSlack >= r.wait.time;
        case Kind::RealTime:
            return Time::realtimeSinceStartupAsDouble() + kTimeSlack >= r.wait.time;
        case Kind::Condition:
            try {
                return r.wait.condition() == r.wait.until;
            } catch (...) {
                LogFailure(r.owner, std::current_exception());
                // Tells a throwing condition apart from one not yet met: the caller ends the
                // routine as completed, so its waiters run on.
                failed = true;
                return false;
            }
        case Kind::Async:
            return !r.wait.operation || r.wait.operation->isDone();
        case Kind::Ready:
            return true;
        // Resumed elsewhere: EndOfFrame by ResumeEndOfFrame, Routine by Finish.
        case Kind::None:
        case Kind::EndOfFrame:
        case Kind::Routine:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeAfterUpdate() {
    // Walks a snapshot of ids, so routines started during the pass wait for a later one, and those
    // ended meanwhile are skipped by Find.
    for (std::uint64_t id : Ids()) {
        RoutineRecord* r = Find(id);
        if (!r || r->running) continue;
        bool failed = false;
        bool ready = ReadyAfterUpdate(*r, failed);
        if (failed) {
            Finish(id, true);
        } else if (ready) {
            Step(*r);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (std::uint64_t id : Ids()) {
        RoutineRecord* r = Find(id);
        if (r && !r->running && r->wait.kind == RoutineWait::Kind::EndOfFrame) Step(*r);
    }
}

// Entry points of the awaiters in Coroutine.h.

void SetRoutineWait(RoutineRecord* record, RoutineWait wait) {
    if (RoutineScheduler* s = CurrentScheduler(); s && record) s->SetWait(*record, std::move(wait));
}

bool IsRoutineRunning(std::uint64_t id) {
    RoutineScheduler* s = CurrentScheduler();
    return s && id != 0 && s->IsRunning(id);
}

Coroutine StartChildRoutine(RoutineRecord* parent, Routine&& child) {
    RoutineScheduler* s = CurrentScheduler();
    if (!s || !parent || !parent->owner) return {};
    return parent->owner->StartCoroutine(std::move(child));
}

bool IsOperationDone(const AsyncOperation& operation) { return operation.isDone(); }

RoutineWait FramesWait(int frames) {
    RoutineWait w = MakeWait(RoutineWait::Kind::Frames);
    // At frame 10, a wait of 3 is due at frame 13.
    w.frame = Time::frameCount() + frames;
    return w;
}

RoutineWait TimeWait(RoutineWait::Kind kind, float seconds) {
    // Must read the same clock that ReadyAfterUpdate compares against for this kind.
    double now = kind == RoutineWait::Kind::RealTime ? Time::realtimeSinceStartupAsDouble()
                                                     : Time::timeAsDouble();
    RoutineWait w = MakeWait(kind);
    w.time = now + seconds;
    return w;
}

}  // namespace Engine::detail

namespace Engine {

bool Coroutine::IsRunning() const { return detail::IsRoutineRunning(id_); }

}  // namespace Engine
