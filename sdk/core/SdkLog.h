#pragma once

#include <memory>

#include "sdk/core/Logger.h"

namespace Vantrix::V0 {

// Holder of the SDK-wide logger that the core manager exposes as `VantrixManager::Logger()`.
// Kept apart from the manager so the lowest SDK layers can log without depending on it.
// Any thread may read it; replacing it is one atomic swap (done on the main thread when the
// core manager starts, so a changed level file takes effect).
class SdkLog {
public:
    // The current logger, created (and so initialised from the level file) on first use.
    static std::shared_ptr<const Logger> Current();
    // The current logger, or none while the first one is still being created.
    static std::shared_ptr<const Logger> CurrentIfAny();
    // Creates a fresh logger (which reads the level file again) and makes it current.
    static void Replace();
};

}  // namespace Vantrix::V0
