#pragma once

namespace Vantrix::V0::Color {

// Registers the colour viewer component types with the engine under their full names
// ("Vantrix::V0::Color::TextureMapper3D", "Vantrix::V0::Color::TextureMapperRawImage"; the
// ToF viewers have the same short names, so files name them in full). Called once by the app
// at start-up.
void RegisterColorViewerComponents();

}  // namespace Vantrix::V0::Color
