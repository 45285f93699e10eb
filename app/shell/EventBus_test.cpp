/*
 * Checks the event bus through what its listeners write to a journal: call order, duplicates,
 * once-listeners, key identity, changes made during a dispatch and a throwing handler. The bus is
 * one process-wide instance, so the fixture clears its listeners before and after each test. Fire
 * empties the journal, dispatches and returns a copy of what was written, so each expectation sees
 * a single dispatch.
 */
#include "app/shell/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Common {
namespace {

enum class RecordViewEvent { OnStatusChange = 0, OnClickSetting = 1 };
// Shares the value 0 with OnStatusChange, so only the enumeration type tells the two keys apart.
enum class ParaEvent { onStateExit = 0 };

struct Listener {
    std::string label;
    std::vector<std::string>* journal;
    void On(const EventArgs& args) { journal->push_back(label + std::to_string(args.size())); }
    // Each call builds a new delegate to the same object and method; these compare equal, which
    // lets RemoveListener find the one added.
    EventBusHandler handler() { return {this, &Listener::On}; }
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { EventBus::Instance().ResetForTests(); }
    void TearDown() override { EventBus::Instance().ResetForTests(); }
    EventBus& bus = EventBus::Instance();
    std::vector<std::string> journal;
    std::vector<std::string> Fire(EventKey key, EventArgs args = {}) {
        journal.clear();
        bus.Dispatch(key, args);
        return journal;
    }
};

TEST_F(EventBusTest, NewestFirstDuplicatesAndOnce) {
    Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    const auto key = RecordViewEvent::OnClickSetting;
    bus.AddListener(key, a.handler());
    bus.AddListener(key, b.handler());
    bus.AddListener(key, c.handler(), true);
    bus.AddListener(key, a.handler());
    struct Case {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> expected;
    };
    // The cases run in order on one bus: the list a, b, c, a loses c after the first dispatch and
    // the older a before the third, leaving b, a, which is called as a, b.
    const Case cases[] = {
        {"newest first, the duplicate twice, the once-listener once", [] {},
         {"a0", "c0", "b0", "a0"}},
        {"the once-listener is gone", [] {}, {"a0", "b0", "a0"}},
        {"one remove takes the older duplicate", [&] { bus.RemoveListener(key, a.handler()); },
         {"a0", "b0"}},
        {"a handler never added: nothing changes",
         [&] { bus.RemoveListener(key, c.handler()); }, {"a0", "b0"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.before();
        EXPECT_EQ(Fire(key), test.expected);
    }
}

TEST_F(EventBusTest, KeysOfTwoEnumerationsWithOneValueDiffer) {
    Listener status{"s", &journal}, para{"p", &journal};
    bus.AddListener(RecordViewEvent::OnStatusChange, status.handler());
    bus.AddListener(ParaEvent::onStateExit, para.handler());
    EXPECT_EQ(Fire(ParaEvent::onStateExit, {1, 2, 3}), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(Fire(RecordViewEvent::OnStatusChange, {1, 2}), (std::vector<std::string>{"s2"}));
    EXPECT_TRUE(Fire(RecordViewEvent::OnClickSetting).empty()) << "never registered: no-op";
}

TEST_F(EventBusTest, ListenersAddedOrRemovedDuringADispatch) {
    const auto key = RecordViewEvent::OnStatusChange;
    Listener late{"late", &journal}, old{"old", &journal};
    struct Meddler {
        EventBus* bus;
        Listener* late;
        Listener* old;
        std::vector<std::string>* journal;
        void On(const EventArgs&) {
            journal->push_back("meddler");
            bus->AddListener(RecordViewEvent::OnStatusChange, late->handler());
            bus->RemoveListener(RecordViewEvent::OnStatusChange, old->handler());
        }
    } meddler{&bus, &late, &old, &journal};
    bus.AddListener(key, old.handler());
    // Added last, so it runs before old and can remove it in time; as a once-listener it is gone
    // by the second dispatch, which reaches only late.
    bus.AddListener(key, {&meddler, &Meddler::On}, true);
    EXPECT_EQ(Fire(key), (std::vector<std::string>{"meddler"}))
        << "the removed one is skipped, the added one waits for the next dispatch";
    EXPECT_EQ(Fire(key), (std::vector<std::string>{"late0"}));
}

TEST_F(EventBusTest, AFailedOnceListenerStays) {
    const auto key = RecordViewEvent::OnStatusChange;
    int calls = 0;
    EventBusHandler failing = [&calls](const EventArgs&) {
        ++calls;
        throw std::runtime_error("boom");
    };
    // The throw leaves Dispatch before the erase that follows the call, so the listener is still
    // there for the second dispatch and calls reaches 2.
    bus.AddListener(key, failing, true);
    EXPECT_THROW(bus.Dispatch(key, {}), std::runtime_error);
    EXPECT_THROW(bus.Dispatch(key, {}), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace Common
