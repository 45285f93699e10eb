/*
 * Drives a context by hand, calling RunPending where a player would, to check order, failure
 * handling and closing. The last test checks the thread guard, with a short-lived second thread as
 * the wrong caller.
 */
#include "engine/runtime/SynchronizationContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"

namespace Engine {
namespace {

TEST(SynchronizationContext, PostsFromOtherThreadsRunInOrderOnTheNextRun) {
    auto context = std::make_shared<SynchronizationContext>();
    std::vector<int> ran;
    std::thread poster([&] {
        // Captures i by value because the work runs after the loop has ended. Only RunPending, on
        // the test's own thread, touches ran, so it needs no lock.
        for (int i = 0; i < 100; ++i) context->Post([&ran, i] { ran.push_back(i); });
    });
    // Joining first fixes the order: all hundred numbers are queued before -1.
    poster.join();
    context->Post([&] {
        ran.push_back(-1);
        context->Post([&] { ran.push_back(-2); });  // waits for the next run
    });
    EXPECT_EQ(context->RunPending(), 101u);
    ASSERT_EQ(ran.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_EQ(ran.back(), -1);
    EXPECT_EQ(context->RunPending(), 1u);
    EXPECT_EQ(ran.back(), -2);
}

TEST(SynchronizationContext, AFailingPostIsLoggedAndTheRestRun) {
    ConsoleCapture capture;
    SynchronizationContext context;
    int ran = 0;
    context.Post([] { throw std::runtime_error("disk gone"); });
    context.Post([&] { ++ran; });
    context.RunPending();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture.ContainsError("Exception in a main-thread post: disk gone"));
    context.Close();
    context.Post([&] { ++ran; });
    EXPECT_EQ(context.RunPending(), 0u);
}

TEST(MainThread, OtherThreadsAreToldWhatToDoInstead) {
    ConsoleCapture capture;
    // While no main thread is set, Check accepts every thread, so the call from the second thread
    // would pass.
    MainThread::Set();
    // Starts as true so that a false afterwards can only have come from Check.
    bool offMain = true;
    std::thread([&] { offMain = MainThread::Check("Object::Destroy"); }).join();
    EXPECT_FALSE(offMain);
    EXPECT_TRUE(MainThread::Check("Object::Destroy"));
    EXPECT_TRUE(capture.ContainsError(
        "Object::Destroy can only be called from the main thread; post the call to "
        "Engine::SynchronizationContext::Main() instead."));
}

}  // namespace
}  // namespace Engine
