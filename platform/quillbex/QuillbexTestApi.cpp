// Test control of the stand-in (quillbex_test.h).
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/quillbex/Configuration.h"
#include "platform/quillbex/Framework.h"
#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/LastError.h"
#include "platform/quillbex/TestControl.h"
#include "platform/quillbex/quillbex_test.h"

using namespace Platform::Quillbex;

namespace {
std::optional<TestControl::Fault> FaultOf(const quillbex_test_fault* fault) {
    if (!fault) return std::nullopt;
    return TestControl::Fault::From(*fault);
}
}  // namespace

extern "C" {

void quillbex_test_reset(void) { TestControl::Instance().Reset(); }

uint64_t quillbex_test_advance_clock(uint64_t scenario_ns) {
    try {
        return Framework::Instance().AdvanceClock(scenario_ns);
    } catch (...) {
        return 0;  // nothing may cross the C boundary
    }
}

void quillbex_test_set_manual_frames(int32_t manual) {
    TestControl::Instance().SetManualFrames(manual != 0);
}

int32_t quillbex_test_pump_frames(quillbex_stream stream, uint32_t count) {
    LastError::Clear();
    try {
        Framework::Instance().Stream(reinterpret_cast<std::uintptr_t>(stream))->Pump(count);
        return 0;
    } catch (const FrameworkError& error) {
        LastError::Set(QUILLBEX_LEVEL_FAIL, error.Cause(), std::string(error.what()));
    } catch (const std::exception& error) {
        LastError::Set(QUILLBEX_LEVEL_FATAL, QUILLBEX_CAUSE_UNKNOWN, std::string(error.what()));
    }
    return -1;
}

quillbex_stream quillbex_test_find_stream(const char* stream_key, uint32_t index) {
    if (!stream_key) return nullptr;
    return reinterpret_cast<quillbex_stream>(Framework::Instance().FindStream(stream_key, index));
}

void quillbex_test_refuse_open(const char* stream_key, const quillbex_test_fault* fault) {
    if (stream_key) TestControl::Instance().SetOpenFault(stream_key, FaultOf(fault));
}

void quillbex_test_refuse_property(const char* property_key, int32_t on_set,
                                   const quillbex_test_fault* fault) {
    if (property_key) {
        TestControl::Instance().SetPropertyFault(property_key, on_set != 0, FaultOf(fault));
    }
}

void quillbex_test_fail_entry(const char* entry_point, int32_t times,
                              const quillbex_test_fault* fault) {
    if (entry_point) TestControl::Instance().SetEntryFault(entry_point, times, FaultOf(fault));
}

void quillbex_test_set_property_reply(const char* property_key, const uint8_t* bytes, size_t size) {
    if (!property_key) return;
    std::optional<std::vector<std::uint8_t>> reply;
    if (bytes) reply.emplace(bytes, bytes + size);
    TestControl::Instance().SetReply(property_key, std::move(reply));
}

size_t quillbex_test_last_property_request(uint8_t* out, size_t capacity) {
    const auto request = TestControl::Instance().LastRequest();
    if (out) std::memcpy(out, request.data(), std::min(capacity, request.size()));
    return request.size();
}

void quillbex_test_get_counters(quillbex_test_counters* out) {
    if (out) TestControl::Instance().Snapshot(*out);
}

uint64_t quillbex_test_call_count(const char* entry_point) {
    return entry_point ? TestControl::Instance().CallCount(entry_point) : 0;
}

size_t quillbex_test_file_search_path(char* out, size_t capacity) {
    const std::string path = Configuration::SearchPath();
    if (out && capacity > 0) {
        const std::size_t n = std::min(capacity - 1, path.size());
        std::memcpy(out, path.data(), n);
        out[n] = '\0';
    }
    return path.size();
}

}  // extern "C"
