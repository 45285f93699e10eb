#pragma once

#include <string_view>

namespace Vantrix::V0 {

class VantrixManager;

// The two helpers every stream manager uses. Main thread for Core(); Debug() from any thread.

// The core manager in the loaded scenes (found and registered on first use). Throws
// std::runtime_error "no VantrixManager in the loaded scenes" when there is none.
VantrixManager& Core();

// One line at Debug level through the SDK-wide logger.
void Debug(std::string_view text);

}  // namespace Vantrix::V0
