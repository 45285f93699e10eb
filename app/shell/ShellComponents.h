#pragma once

namespace Common {

// Registers the shell's component types by the names scenes and templates use.
void RegisterShellComponents();

}  // namespace Common
