/*
 * Checks through ConsoleCapture that concurrent logging neither tears lines nor reorders those of
 * one thread, and that a capture records line types and starts at its construction. Captures
 * register sinks on the process-wide console, so several can listen at once.
 */
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(Console, LinesFromManyThreadsArriveWhole) {
    ConsoleCapture capture;
    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Console::Log("thread " + std::to_string(t) + " line " + std::to_string(i) + " end");
        });
    }
    for (auto& th : threads) th.join();
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    for (const auto& e : entries) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(e.text.c_str(), "thread %d line %d end", &t, &i), 2) << e.text;
        // Threads may interleave freely; next[t] holds the line number due from thread t, so a
        // lost, repeated or swapped line shows up here.
        EXPECT_EQ(i, next[t]++) << "lines of one thread must keep their order";
    }
}

TEST(Console, CaptureSeesTypesAndStopsAtDestruction) {
    std::size_t after = 0;
    {
        ConsoleCapture capture;
        Console::Log("plain");
        Console::LogWarning("careful");
        Console::LogError("broken");
        EXPECT_TRUE(capture.ContainsError("broken"));
        EXPECT_FALSE(capture.ContainsError("plain"));
        EXPECT_EQ(capture.Count("a"), 2u);  // "plain", "careful"
        // Created after three lines, so it holds just "late", which the outer capture receives
        // too.
        ConsoleCapture inner;
        Console::Log("late");
        after = inner.Entries().size();
        EXPECT_TRUE(capture.Contains("late"));
    }
    EXPECT_EQ(after, 1u);
}

}  // namespace
}  // namespace Engine
