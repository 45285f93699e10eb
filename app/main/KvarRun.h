#pragma once

#include "app/main/KvarOptions.h"

namespace KvApp {

// Boots the engine on the simulated phone with the given options and runs it; returns the
// process exit code (0 on success, non-zero with a message on stderr otherwise).
int RunKvar(const KvarOptions& options);

}  // namespace KvApp
