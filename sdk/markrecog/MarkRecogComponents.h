#pragma once

namespace Vantrix::V0::MarkRecog {

// Registers the mark recognition module's component types under their scene names, and the
// mark camera's shader.
void RegisterMarkRecogComponents();

}  // namespace Vantrix::V0::MarkRecog
