#pragma once

namespace Vantrix::V0 {

// Registers the SDK core's component types (the core manager, FollowCamera) with the engine,
// so scenes and templates can name them. Called once by the app at start-up.
void RegisterCoreComponents();

}  // namespace Vantrix::V0
