#include "platform/quillbex/TestControl.h"

#include "platform/quillbex/Configuration.h"

#include "platform/quillbex/LastError.h"

namespace Platform::Quillbex {

namespace {
std::optional<std::string> Copy(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}
}  // namespace

TestControl::Fault TestControl::Fault::From(const quillbex_test_fault& fault) {
    return Fault{fault.status != 0 ? fault.status : -1,
                 fault.level,
                 fault.cause,
                 Copy(fault.message),
                 Copy(fault.block),
                 Copy(fault.trace)};
}

std::int32_t TestControl::Fault::Apply() const {
    LastError::Set(level, cause, message, block, trace);
    return status;
}

TestControl& TestControl::Instance() {
    static TestControl* control = new TestControl();  // frame threads may use it during exit
    return *control;
}

std::optional<TestControl::Fault> TestControl::Enter(std::string_view entryPoint) {
    std::lock_guard lock(mutex_);
    auto call = calls_.find(entryPoint);
    if (call == calls_.end()) call = calls_.emplace(std::string(entryPoint), 0).first;
    ++call->second;
    auto it = entryFaults_.find(entryPoint);
    if (it == entryFaults_.end()) return std::nullopt;
    Fault fault = it->second.fault;
    if (it->second.remaining > 0 && --it->second.remaining == 0) entryFaults_.erase(it);
    return fault;
}

void TestControl::Reset() {
    Configuration::Reset();
    std::lock_guard lock(mutex_);
    openFaults_.clear();
    getFaults_.clear();
    setFaults_.clear();
    entryFaults_.clear();
    replies_.clear();
    calls_.clear();
    lastRequest_.clear();
    counters_.streamsOpened = 0;
    counters_.streamsClosed = 0;
    counters_.framesReleasedUsed = 0;
    counters_.framesReleasedUnused = 0;
    counters_.framesReleasedAtClose = 0;
    counters_.callbacksRun = 0;
}

void TestControl::SetOpenFault(std::string_view streamKey, std::optional<Fault> fault) {
    std::lock_guard lock(mutex_);
    if (fault) {
        openFaults_.insert_or_assign(std::string(streamKey), *fault);
    } else if (auto it = openFaults_.find(streamKey); it != openFaults_.end()) {
        openFaults_.erase(it);
    }
}

std::optional<TestControl::Fault> TestControl::OpenFault(std::string_view streamKey) const {
    std::lock_guard lock(mutex_);
    auto it = openFaults_.find(streamKey);
    if (it == openFaults_.end()) return std::nullopt;
    return it->second;
}

void TestControl::SetPropertyFault(std::string_view propertyKey, bool onSet,
                                   std::optional<Fault> fault) {
    std::lock_guard lock(mutex_);
    auto& faults = onSet ? setFaults_ : getFaults_;
    if (fault) {
        faults.insert_or_assign(std::string(propertyKey), *fault);
    } else if (auto it = faults.find(propertyKey); it != faults.end()) {
        faults.erase(it);
    }
}

std::optional<TestControl::Fault> TestControl::PropertyFault(std::string_view propertyKey,
                                                             bool onSet) const {
    std::lock_guard lock(mutex_);
    const auto& faults = onSet ? setFaults_ : getFaults_;
    auto it = faults.find(propertyKey);
    if (it == faults.end()) return std::nullopt;
    return it->second;
}

void TestControl::SetEntryFault(std::string_view entryPoint, std::int32_t times,
                                std::optional<Fault> fault) {
    std::lock_guard lock(mutex_);
    if (fault && times != 0) {
        entryFaults_.insert_or_assign(std::string(entryPoint), EntryFault{*fault, times});
    } else if (auto it = entryFaults_.find(entryPoint); it != entryFaults_.end()) {
        entryFaults_.erase(it);
    }
}

void TestControl::SetReply(std::string_view propertyKey,
                           std::optional<std::vector<std::uint8_t>> bytes) {
    std::lock_guard lock(mutex_);
    if (bytes) {
        replies_.insert_or_assign(std::string(propertyKey), std::move(*bytes));
    } else if (auto it = replies_.find(propertyKey); it != replies_.end()) {
        replies_.erase(it);
    }
}

std::optional<std::vector<std::uint8_t>> TestControl::Reply(std::string_view propertyKey) const {
    std::lock_guard lock(mutex_);
    auto it = replies_.find(propertyKey);
    if (it == replies_.end()) return std::nullopt;
    return it->second;
}

void TestControl::RecordRequest(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    lastRequest_.assign(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> TestControl::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

std::uint64_t TestControl::CallCount(std::string_view entryPoint) const {
    std::lock_guard lock(mutex_);
    auto it = calls_.find(entryPoint);
    return it == calls_.end() ? 0 : it->second;
}

void TestControl::Snapshot(quillbex_test_counters& out) const {
    out.cores_open = counters_.coresOpen;
    out.streams_opened = counters_.streamsOpened;
    out.streams_closed = counters_.streamsClosed;
    out.streams_open = counters_.streamsOpen;
    out.frames_released_used = counters_.framesReleasedUsed;
    out.frames_released_unused = counters_.framesReleasedUnused;
    out.frames_held = counters_.framesHeld;
    out.frames_released_at_close = counters_.framesReleasedAtClose;
    out.callbacks_run = counters_.callbacksRun;
    out.callbacks_in_flight = counters_.callbacksInFlight;
}

}  // namespace Platform::Quillbex
