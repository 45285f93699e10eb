#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quillbex/quillbex_test.h"

namespace Platform::Quillbex {

// The stand-in's test controls behind quillbex_test.h: injected faults, canned answers, the
// last property buffer, call counts and counters. Thread-safe.
class TestControl {
public:
    struct Fault {
        std::int32_t status = -1;
        std::int32_t level = QUILLBEX_LEVEL_FAIL;
        std::int32_t cause = QUILLBEX_CAUSE_UNKNOWN;
        std::optional<std::string> message;
        std::optional<std::string> block;
        std::optional<std::string> trace;

        static Fault From(const quillbex_test_fault& fault);
        // Sets the thread's last error from the fault; returns its status.
        std::int32_t Apply() const;
    };

    struct Counters {
        std::atomic<std::uint64_t> coresOpen{0};
        std::atomic<std::uint64_t> streamsOpened{0};
        std::atomic<std::uint64_t> streamsClosed{0};
        std::atomic<std::uint64_t> streamsOpen{0};
        std::atomic<std::uint64_t> framesReleasedUsed{0};
        std::atomic<std::uint64_t> framesReleasedUnused{0};
        std::atomic<std::uint64_t> framesHeld{0};
        std::atomic<std::uint64_t> framesReleasedAtClose{0};
        std::atomic<std::uint64_t> callbacksRun{0};
        std::atomic<std::uint64_t> callbacksInFlight{0};
    };

    static TestControl& Instance();

    // Counts the call and returns the fault injected into this entry point, if any.
    std::optional<Fault> Enter(std::string_view entryPoint);

    void Reset();
    void SetManualFrames(bool manual) { manualFrames_.store(manual); }
    bool ManualFrames() const { return manualFrames_.load(); }

    void SetOpenFault(std::string_view streamKey, std::optional<Fault> fault);
    std::optional<Fault> OpenFault(std::string_view streamKey) const;
    void SetPropertyFault(std::string_view propertyKey, bool onSet, std::optional<Fault> fault);
    std::optional<Fault> PropertyFault(std::string_view propertyKey, bool onSet) const;
    void SetEntryFault(std::string_view entryPoint, std::int32_t times, std::optional<Fault> fault);

    void SetReply(std::string_view propertyKey, std::optional<std::vector<std::uint8_t>> bytes);
    std::optional<std::vector<std::uint8_t>> Reply(std::string_view propertyKey) const;

    void RecordRequest(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> LastRequest() const;

    std::uint64_t CallCount(std::string_view entryPoint) const;
    Counters& Count() { return counters_; }
    void Snapshot(quillbex_test_counters& out) const;

private:
    struct EntryFault {
        Fault fault;
        std::int32_t remaining;  // -1: every call
    };

    mutable std::mutex mutex_;
    std::atomic<bool> manualFrames_{false};
    std::map<std::string, Fault, std::less<>> openFaults_;
    std::map<std::string, Fault, std::less<>> getFaults_;
    std::map<std::string, Fault, std::less<>> setFaults_;
    std::map<std::string, EntryFault, std::less<>> entryFaults_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> replies_;
    std::map<std::string, std::uint64_t, std::less<>> calls_;
    std::vector<std::uint8_t> lastRequest_;
    Counters counters_;
};

}  // namespace Platform::Quillbex
