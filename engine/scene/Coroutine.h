#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;
class Routine;
namespace detail {
class RoutineScheduler;
}

// What a routine may co_await. Waits resume after the frame's update walk unless said
// otherwise (the frame order is in engine/README.md).
struct WaitForNextFrame {};
// Resumes after the update walk `frames` frames later; 0 or less continues at once.
struct WaitForFrames {
    int frames = 1;
};
// Resumes after rendering, at the end of the current frame (of the next one when awaited
// during the end of frame itself).
struct WaitForEndOfFrame {};
// Resumes at the first frame whose scaled time is `seconds` later (time scale applies).
struct WaitForSeconds {
    float seconds = 0.0f;
};
// The same in real (unscaled) time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Continues at once when the predicate already holds, else resumes at the first frame where
// it does (checked once per frame on the main thread). An exception of the predicate ends the
// routine like one of its body.
struct WaitUntil {
    std::function<bool()> predicate;
};
// Continues while the predicate holds: the inverse of WaitUntil.
struct WaitWhile {
    std::function<bool()> predicate;
};

// A handle to a started routine; co_await it to wait until that routine ends (finishes,
// fails or is stopped). A routine that ends normally resumes its waiters at once; one that is
// stopped resumes them after the next update walk.
class Coroutine {
public:
    Coroutine() = default;
    // Started, and neither finished nor stopped.
    bool IsRunning() const;
    std::uint64_t id() const { return id_; }
    friend bool operator==(const Coroutine&, const Coroutine&) = default;

private:
    friend class detail::RoutineScheduler;
    explicit Coroutine(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

namespace detail {

struct RoutineRecord;

struct RoutineWait {
    enum class Kind {
        None,
        Frames,
        EndOfFrame,
        ScaledTime,
        RealTime,
        Condition,
        Routine,
        Async,
        Ready
    };
    Kind kind = Kind::None;
    int frame = 0;
    double time = 0.0;
    std::function<bool()> condition;
    bool until = true;  // Condition: resume when condition() == until
    std::uint64_t routine = 0;
    std::shared_ptr<AsyncOperation> operation;
};

inline RoutineWait MakeWait(RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    return w;
}

// Scheduler entry points for the awaiters below (RoutineScheduler.cpp).
void SetRoutineWait(RoutineRecord* record, RoutineWait wait);
bool IsRoutineRunning(std::uint64_t id);
Coroutine StartChildRoutine(RoutineRecord* parent, Routine&& child);
bool IsOperationDone(const AsyncOperation& operation);
RoutineWait FramesWait(int frames);
RoutineWait TimeWait(RoutineWait::Kind kind, float seconds);

struct WaitAwaiter {
    RoutineRecord* record;
    RoutineWait wait;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) { SetRoutineWait(record, std::move(wait)); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// The return type of a timed routine: a C++20 coroutine that only the engine resumes.
//
//     Engine::Routine Blink() {
//         auto guard = ScopeGuard(...);         // runs when the routine ends or is stopped
//         for (;;) {
//             renderer->enabled(!renderer->enabled());
//             co_await Engine::WaitForSeconds{0.5f};
//         }
//     }
//     StartCoroutine(Blink());
//
// Start it with Component::StartCoroutine (the owner); its first step runs inside that call.
// co_await accepts the Wait* instructions above, a Coroutine handle, another Routine (started
// on the same owner, then awaited) and a std::shared_ptr<AsyncOperation>. The owner's
// destruction or deactivation stops the routine and destroys its frame, so destructors of its
// locals run. An exception leaving the body ends only this routine and is logged. A routine
// never started is destroyed with this object. Capture nothing by reference in a lambda
// routine: only the coroutine frame outlives the call that made it.
class Routine {
public:
    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        detail::WaitAwaiter await_transform(WaitForNextFrame) {
            return {record, detail::FramesWait(1), false};
        }
        detail::WaitAwaiter await_transform(WaitForFrames w) {
            return {record, detail::FramesWait(w.frames), w.frames <= 0};
        }
        detail::WaitAwaiter await_transform(WaitForEndOfFrame) {
            return {record, detail::MakeWait(detail::RoutineWait::Kind::EndOfFrame), false};
        }
        detail::WaitAwaiter await_transform(WaitForSeconds w) {
            return {record, detail::TimeWait(detail::RoutineWait::Kind::ScaledTime, w.seconds),
                    false};
        }
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {record, detail::TimeWait(detail::RoutineWait::Kind::RealTime, w.seconds),
                    false};
        }
        detail::WaitAwaiter await_transform(WaitUntil w) {
            return Condition(std::move(w.predicate), true);
        }
        detail::WaitAwaiter await_transform(WaitWhile w) {
            return Condition(std::move(w.predicate), false);
        }
        detail::WaitAwaiter await_transform(const Coroutine& c) {
            auto wait = detail::MakeWait(detail::RoutineWait::Kind::Routine);
            wait.routine = c.id();
            return {record, std::move(wait), !c.IsRunning()};
        }
        detail::WaitAwaiter await_transform(Routine&& child) {
            return await_transform(detail::StartChildRoutine(record, std::move(child)));
        }
        detail::WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> op) {
            bool done = !op || detail::IsOperationDone(*op);
            auto wait = detail::MakeWait(detail::RoutineWait::Kind::Async);
            wait.operation = std::move(op);
            return {record, std::move(wait), done};
        }

    private:
        detail::WaitAwaiter Condition(std::function<bool()> predicate, bool until) {
            bool ready = !predicate || predicate() == until;
            auto wait = detail::MakeWait(detail::RoutineWait::Kind::Condition);
            wait.condition = std::move(predicate);
            wait.until = until;
            return {record, std::move(wait), ready};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler (engine use).
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace Engine
