/*
 * Checks which handlers an Event runs, in what order, and which one a removal takes out. The
 * fixture's tests let handlers append a name and the raised value to a shared log, so one
 * comparison covers both order and arguments. The last test uses a static event instead and counts
 * calls, because its handlers are added and removed by several threads while another thread keeps
 * raising.
 */
#include "engine/runtime/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// A plain function cannot capture, so FreeHandler reaches the running test's log through this
// pointer. It is null outside an EventTest, so FreeHandler must not be raised there.
std::vector<std::string>* gLog = nullptr;
void FreeHandler(int v) { gLog->push_back("free" + std::to_string(v)); }

struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other" + std::to_string(v)); }
};

// Holds a pointer to the tally, so many counters with distinct addresses, and thus distinct
// handler identities, can add to one total.
struct Counter {
    std::atomic<long>* hits;
    void OnValue(int) { hits->fetch_add(1, std::memory_order_relaxed); }
};

struct Publisher {
    static inline Event<void(int)> OnValueChanged;
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(EventTest, HandlerIdentityIsSameFunctionOnSameObject) {
    Listener a{"a", &log}, b{"b", &log};
    Event<void(int)> ev;
    ev += {&a, &Listener::OnValue};
    ev += {&b, &Listener::OnValue};
    ev += {&a, &Listener::OnOther};
    ev += FreeHandler;
    // Kept as a Handler because the identity number is drawn when a lambda is converted; copies of
    // this object share it, while converting the same lambda twice would give two unequal
    // handlers.
    auto lambda =
        Event<void(int)>::Handler([this](int v) { log.push_back("l" + std::to_string(v)); });
    ev += lambda;
    ev.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a-other1", "free1", "l1"}));

    struct Step {
        const char* what;
        Event<void(int)>::Handler handler;
        std::vector<std::string> after;
    };
    // The steps share one event, so each expected log builds on the removals before it. Two steps
    // remove nothing, and their logs differ from the previous one only in the value, which goes up
    // by one per step from 2.
    Step steps[] = {
        {"member named again", {&a, &Listener::OnValue}, {"b2", "a-other2", "free2", "l2"}},
        {"other object untouched", {&b, &Listener::OnOther}, {"b3", "a-other3", "free3", "l3"}},
        {"free function", FreeHandler, {"b4", "a-other4", "l4"}},
        {"fresh lambda is another handler", [](int) {}, {"b5", "a-other5", "l5"}},
        {"copy of the lambda", lambda, {"b6", "a-other6"}},
    };
    int value = 2;
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        ev -= step.handler;
        log.clear();
        ev.Invoke(value++);
        EXPECT_EQ(log, step.after);
    }
}

TEST_F(EventTest, TwiceAddedRunsTwiceAndRemoveTakesTheLastOccurrence) {
    Listener a{"a", &log};
    Event<void(int)> ev;
    ev += {&a, &Listener::OnValue};
    ev += FreeHandler;
    ev += {&a, &Listener::OnValue};
    ev.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "free0", "a0"}));
    // The log tells the two occurrences apart: removing the first one instead would leave free1
    // ahead of a1.
    ev -= {&a, &Listener::OnValue};
    log.clear();
    ev.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "free1"}));
    ev -= {&a, &Listener::OnOther};  // never added: nothing changes
    EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(EventTest, ARaiseSeesTheListAsItBeganAndHandlerExceptionsReachTheRaiser) {
    Event<void(int)> ev;
    Event<void(int)>::Handler second = [this](int v) {
        log.push_back("second" + std::to_string(v));
    };
    ev += [&](int v) {
        log.push_back("first" + std::to_string(v));
        // This publishes a new list and leaves the old one untouched. The running Invoke holds the
        // old one through its snapshot, so its loop stays valid while the handlers change.
        ev -= second;
        ev += FreeHandler;
    };
    ev += second;
    ev.Invoke(1);  // second still runs, the free handler not yet
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));

    Event<void()> failing;
    int after = 0;
    failing += [] { throw std::runtime_error("boom"); };
    failing += [&] { ++after; };
    EXPECT_THROW(failing.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(StaticEvent, ConcurrentAddRemoveAndRaiseLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 150;
    std::atomic<long> hits{0};
    // Sized once and never grown, because handlers store the addresses of its elements. Worker t
    // uses slots t * 150 to t * 150 + 149, so no two workers share a handler.
    std::vector<Counter> counters(kThreads * kPerThread, Counter{&hits});
    std::atomic<bool> stop{false};
    std::atomic<long> raised{0};
    std::thread raiser([&] {
        while (!stop.load()) {
            Publisher::OnValueChanged.Invoke(0);
            raised.fetch_add(1);
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                Publisher::OnValueChanged += {&counters[t * kPerThread + i], &Counter::OnValue};
            // Since kPerThread is even, an even i is also an even slot overall. Of 1200 slots the
            // 600 odd ones stay subscribed.
            for (int i = 0; i < kPerThread; i += 2)
                Publisher::OnValueChanged -= {&counters[t * kPerThread + i], &Counter::OnValue};
        });
    }
    for (auto& w : workers) w.join();
    stop = true;
    raiser.join();
    EXPECT_EQ(Publisher::OnValueChanged.Count(),
              static_cast<std::size_t>(kThreads * kPerThread / 2));
    EXPECT_GT(raised.load(), 0);
    // Every remaining handler is one of the odd-numbered ones, each exactly once.
    hits = 0;
    // The raiser has been joined, so this single raise accounts for the whole tally.
    Publisher::OnValueChanged.Invoke(0);
    EXPECT_EQ(hits.load(), kThreads * kPerThread / 2);
    // The static event outlives counters, so the remaining handlers must go before the vector
    // does. There are 600 left and each of these 600 removals takes at most one, so ending empty
    // proves that every odd slot was present exactly once.
    for (int i = 1; i < kThreads * kPerThread; i += 2)
        Publisher::OnValueChanged -= {&counters[i], &Counter::OnValue};
    EXPECT_TRUE(Publisher::OnValueChanged.empty());
}

}  // namespace
}  // namespace Engine
