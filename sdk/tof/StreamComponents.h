#pragma once

namespace Vantrix::V0 {

// Registers the stream managers' component types (VantrixTofManager, VantrixColorManager) with
// the engine, so scenes and templates can name them. Called once by the app at start-up.
void RegisterStreamComponents();

}  // namespace Vantrix::V0
