#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace TensorFlowLite {

// Where TFLiteRuntime gets an NNAPI delegate from. On the phone this is the library's Java
// class "org.tensorflow.lite.nnapi.NnApiDelegate" (static "createDelegate" and
// "deleteDelegate"); the Android stand-in installs its own functions here. By default NNAPI is
// not available on this device and CreateDelegate throws std::runtime_error saying so.
class NnApiDelegateBridge {
public:
    struct Request {
        int executionPreference = -1;
        std::optional<std::string> acceleratorName;
        std::optional<std::string> cacheDir;
        std::optional<std::string> modelToken;
        int maxDelegatedPartitions = -1;
    };
    // Returns the 64-bit delegate handle or throws with the reason.
    using CreateFn = std::function<int64_t(const Request&)>;
    using DeleteFn = std::function<void(int64_t)>;

    // Replaces the functions (any thread, before runtimes are built); Reset restores the default.
    static void Install(CreateFn create, DeleteFn destroy);
    static void Reset();

    static int64_t CreateDelegate(const Request& request);
    static void DeleteDelegate(int64_t handle);
};

}  // namespace TensorFlowLite
