#pragma once

namespace Vantrix::V0::Color {

// Registers the colour module's component types (VantrixColorManager) with the engine, so
// scenes and templates can name them. Called once by the app at start-up.
void RegisterColorComponents();

}  // namespace Vantrix::V0::Color
