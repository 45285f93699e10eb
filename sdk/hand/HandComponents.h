#pragma once

namespace Vantrix::V0::Hand {

// Registers the hand module's component types under their scene names.
void RegisterHandComponents();

}  // namespace Vantrix::V0::Hand
