#pragma once

namespace Vantrix::V0::Tof {

// Registers the ToF module's component types (VantrixTofManager) with the engine, so scenes
// and templates can name them. Called once by the app at start-up.
void RegisterTofComponents();

}  // namespace Vantrix::V0::Tof
