/*
 * Checks the string-named event hub with small handlers that write to a journal: their order after
 * adds and removes, changes during a dispatch, the reused message and a throwing handler. A last
 * test covers the list of event names. The hub is one process-wide instance, so the fixture resets
 * it before and after each test, which also drops the reused message.
 */
#include "app/shell/EventCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/EventNames.h"

namespace Common {
namespace {

// Handlers bound to members, so adding and removing them by name finds them again.
struct Listener {
    std::string label;
    std::vector<std::string>* journal;
    // Optional; when set, it collects each message's address, so a test can tell whether two
    // dispatches used the same object.
    std::vector<const EventMessage*>* seen = nullptr;
    void On(EventMessage& m) {
        journal->push_back(label + ":" + m.Name());
        if (seen) seen->push_back(&m);
    }
    EffectEventHandler handler() { return {this, &Listener::On}; }
};

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override { EventCenter::Instance().ResetForTests(); }
    void TearDown() override { EventCenter::Instance().ResetForTests(); }
    EventCenter& hub = EventCenter::Instance();
    std::vector<std::string> journal;
};

TEST_F(EventCenterTest, OrderOfHandlersAfterAddsAndRemoves) {
    Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    struct Step {
        const char* what;
        std::vector<std::pair<char, Listener*>> ops;  // '+' add, '-' remove
        std::vector<std::string> expected;
    };
    // The steps share one hub, so each starts from the order the last one left: after a, b, c,
    // adding a again gives b, c, a.
    const Step steps[] = {
        {"added in order", {{'+', &a}, {'+', &b}, {'+', &c}}, {"a:x", "b:x", "c:x"}},
        {"adding again moves to the end, once", {{'+', &a}}, {"b:x", "c:x", "a:x"}},
        {"removing one", {{'-', &c}}, {"b:x", "a:x"}},
        {"removing one never added changes nothing", {{'-', &c}}, {"b:x", "a:x"}},
        {"all removed: nobody is called", {{'-', &a}, {'-', &b}}, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        for (auto [op, l] : step.ops)
            op == '+' ? hub.AddListener("x", l->handler()) : hub.RemoveListener("x", l->handler());
        journal.clear();
        hub.Dispatch("x", {});
        EXPECT_EQ(journal, step.expected);
    }
    EXPECT_EQ(hub.HandlerCount("x"), 0u) << "the entry stays, empty";
}

TEST_F(EventCenterTest, DispatchWalksTheListAsItWasAtTheCall) {
    Listener late{"late", &journal};
    Listener first{"first", &journal};
    // Adds one handler and removes another in the middle of a dispatch. The first dispatch still
    // calls first, as the list was copied before the loop; the second calls adder and late.
    struct Adder {
        EventCenter* hub;
        Listener* late;
        Listener* first;
        std::vector<std::string>* journal;
        void On(EventMessage&) {
            journal->push_back("adder");
            hub->AddListener("x", late->handler());
            hub->RemoveListener("x", first->handler());
        }
    } adder{&hub, &late, &first, &journal};
    hub.AddListener("x", {&adder, &Adder::On});
    hub.AddListener("x", first.handler());
    hub.Dispatch("x", {});
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "first:x"}));
    journal.clear();
    hub.Dispatch("x", {});
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "late:x"}));
}

TEST_F(EventCenterTest, OneCachedMessageOverwrittenByEachDispatch) {
    std::vector<const EventMessage*> seen;
    Listener a{"a", &journal, &seen};
    // No handler was added under this name, so the dispatch returns before it makes a message.
    hub.Dispatch("never", 1);
    hub.AddListener("x", a.handler());
    hub.AddListener("y", a.handler());
    hub.Dispatch("x", 1);
    hub.Dispatch("y", 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]) << "the same message object both times";
    EXPECT_EQ(seen[1]->Name(), "y");
    EXPECT_EQ(std::any_cast<int>(seen[1]->Data()), 2);

    // A handler that raises another event overwrites the message the later handlers get.
    struct Raiser {
        EventCenter* hub;
        // The name y has an entry from above; for a name without one, Dispatch would return before
        // overwriting the message.
        void On(EventMessage&) { hub->Dispatch("y", 3); }
    } raiser{&hub};
    std::vector<std::string> names;
    struct After {
        std::vector<std::string>* names;
        void On(EventMessage& m) { names->push_back(m.Name()); }
    } after{&names};
    hub.AddListener("z", {&raiser, &Raiser::On});
    hub.AddListener("z", {&after, &After::On});
    hub.Dispatch("z", {});
    // The second handler is registered for z but reads y, because the nested dispatch reused the
    // message that the outer one holds by reference.
    EXPECT_EQ(names, (std::vector<std::string>{"y"}));

    // An own message goes as it is.
    EventMessage own(std::string(EventNames::FpEffectChangeState), 7);
    hub.AddListener(EventNames::FpEffectChangeState, a.handler());
    // This overload passes the caller's message straight to the handlers and leaves the reused one
    // alone.
    hub.Dispatch(own);
    EXPECT_EQ(seen.back(), &own);
}

TEST_F(EventCenterTest, AHandlerFailureEndsTheDispatchAtIt) {
    struct Thrower {
        void On(EventMessage&) { throw std::runtime_error("boom"); }
    } thrower;
    Listener after{"after", &journal};
    // Added first, so its exception leaves the loop before the second handler is reached and the
    // journal stays empty.
    hub.AddListener("x", {&thrower, &Thrower::On});
    hub.AddListener("x", after.handler());
    EXPECT_THROW(hub.Dispatch("x", {}), std::runtime_error);
    EXPECT_TRUE(journal.empty());
}

// Checks the count and the first, sixth and last positions, so adding a name or moving one of
// these three fails here.
TEST(EventNamesTest, FifteenNamesInOrder) {
    EXPECT_EQ(EventNames::All.size(), 15u);
    EXPECT_EQ(EventNames::All.front(), "record_start");
    EXPECT_EQ(EventNames::All[5], "back_main_scenes");
    EXPECT_EQ(EventNames::All.back(), "fp_effect_change_sound");
}

}  // namespace
}  // namespace Common
