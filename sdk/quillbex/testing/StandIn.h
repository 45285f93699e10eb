#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/quillbex/quillbex_test.h"
#include "sdk/quillbex/Native.h"

namespace Quillbex::Testing {

// The built stand-in of the framework, opened by the binding exactly as it would open the
// phone's library, and its test controls, looked up in that same library. The test program
// defines QUILLBEX_STANDIN_PATH (the library file).
class StandIn {
public:
    struct Fault {
        std::int32_t status = -1;
        ErrorLevel level = ErrorLevel::Fail;
        ErrorCause cause = ErrorCause::Unknown;
        const char* message = nullptr;
        const char* block = nullptr;
        const char* trace = nullptr;

        // The values go in by position, so their order must follow the members of
        // quillbex_test_fault. The three texts are passed as bare pointers and must outlive the
        // call that uses them.
        quillbex_test_fault Native() const {
            return {status,
                    static_cast<std::int32_t>(level),
                    static_cast<std::int32_t>(cause),
                    message,
                    block,
                    trace};
        }
    };

    // Points the binding at the stand-in and opens the controls (once per process); resets the
    // stand-in and switches it to manual frames.
    static StandIn& Reset() {
        // If the constructor throws, the object does not count as built and the next Reset tries
        // again.
        static StandIn instance;
        instance.reset_();
        // Comes after the reset, so a test starts with manual frames whatever the reset does to
        // that setting.
        instance.setManualFrames_(1);
        return instance;
    }

    void SetManualFrames(bool manual) { setManualFrames_(manual ? 1 : 0); }
    // Announces count frames on the index-th open stream with this key and waits for them.
    std::int32_t Pump(const char* streamKey, std::uint32_t count, std::uint32_t index = 0) {
        // The stream is looked up anew on each call, so no handle is kept that a closed stream
        // could leave stale.
        return pump_(findStream_(streamKey, index), count);
    }
    bool IsOpen(const char* streamKey, std::uint32_t index = 0) {
        return findStream_(streamKey, index) != nullptr;
    }
    void RefuseOpen(const char* streamKey, const Fault* fault) {
        // Built outside the call so that the pointer passed below stays valid during it. Without a
        // fault the control gets a null pointer, not this zeroed value.
        const auto native = fault ? fault->Native() : quillbex_test_fault{};
        refuseOpen_(streamKey, fault ? &native : nullptr);
    }
    void RefuseProperty(const char* propertyKey, bool onSet, const Fault* fault) {
        const auto native = fault ? fault->Native() : quillbex_test_fault{};
        refuseProperty_(propertyKey, onSet ? 1 : 0, fault ? &native : nullptr);
    }
    void FailEntry(const char* entryPoint, std::int32_t times, const Fault* fault) {
        const auto native = fault ? fault->Native() : quillbex_test_fault{};
        failEntry_(entryPoint, times, fault ? &native : nullptr);
    }
    void SetReply(const char* propertyKey, const std::vector<std::uint8_t>* bytes) {
        setReply_(propertyKey, bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0);
    }
    std::vector<std::uint8_t> LastRequest() {
        // The first call, with no buffer, gives the size and the second fills it, so no new
        // request may arrive in between.
        std::vector<std::uint8_t> bytes(lastRequest_(nullptr, 0));
        lastRequest_(bytes.data(), bytes.size());
        return bytes;
    }
    quillbex_test_counters Counters() {
        quillbex_test_counters counters{};
        counters_(&counters);
        return counters;
    }
    std::uint64_t Calls(const char* entryPoint) { return callCount_(entryPoint); }
    std::string FileSearchPath() {
        // One char more than the reported length leaves room for the closing zero: a path of 8
        // characters gets a buffer of 9.
        std::vector<char> buffer(fileSearchPath_(nullptr, 0) + 1);
        fileSearchPath_(buffer.data(), buffer.size());
        return std::string(buffer.data());
    }

private:
    StandIn() {
        Native::SetLibraryPath(QUILLBEX_STANDIN_PATH);
        // RTLD_NOW makes an unresolved function fail here instead of at its first call. The handle
        // is not closed, so the pointers bound below stay valid.
        library_ = dlopen(QUILLBEX_STANDIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!library_) throw std::runtime_error(std::string("stand-in not found: ") + dlerror());
        Bind(reset_, "quillbex_test_reset");
        Bind(setManualFrames_, "quillbex_test_set_manual_frames");
        Bind(pump_, "quillbex_test_pump_frames");
        Bind(findStream_, "quillbex_test_find_stream");
        Bind(refuseOpen_, "quillbex_test_refuse_open");
        Bind(refuseProperty_, "quillbex_test_refuse_property");
        Bind(failEntry_, "quillbex_test_fail_entry");
        Bind(setReply_, "quillbex_test_set_property_reply");
        Bind(lastRequest_, "quillbex_test_last_property_request");
        Bind(counters_, "quillbex_test_get_counters");
        Bind(callCount_, "quillbex_test_call_count");
        Bind(fileSearchPath_, "quillbex_test_file_search_path");
    }
    template <class F>
    void Bind(F& function, const char* name) {
        // F comes from the field, and the compiler cannot check it against the name, so field and
        // name must be paired correctly in the constructor.
        function = reinterpret_cast<F>(dlsym(library_, name));
        if (!function) throw std::runtime_error(std::string("stand-in lacks ") + name);
    }

    void* library_ = nullptr;
    decltype(&quillbex_test_reset) reset_ = nullptr;
    decltype(&quillbex_test_set_manual_frames) setManualFrames_ = nullptr;
    decltype(&quillbex_test_pump_frames) pump_ = nullptr;
    decltype(&quillbex_test_find_stream) findStream_ = nullptr;
    decltype(&quillbex_test_refuse_open) refuseOpen_ = nullptr;
    decltype(&quillbex_test_refuse_property) refuseProperty_ = nullptr;
    decltype(&quillbex_test_fail_entry) failEntry_ = nullptr;
    decltype(&quillbex_test_set_property_reply) setReply_ = nullptr;
    decltype(&quillbex_test_last_property_request) lastRequest_ = nullptr;
    decltype(&quillbex_test_get_counters) counters_ = nullptr;
    decltype(&quillbex_test_call_count) callCount_ = nullptr;
    decltype(&quillbex_test_file_search_path) fileSearchPath_ = nullptr;
};

}  // namespace Quillbex::Testing
