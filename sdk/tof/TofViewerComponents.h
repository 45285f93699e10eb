#pragma once

namespace Vantrix::V0::Tof {

// Registers the ToF viewer component types with the engine under their full names
// ("Vantrix::V0::Tof::TextureMapperRawImage", ...; the texture mappers share their short names
// with the colour ones, so files name them in full). Called once by the app at start-up.
void RegisterTofViewerComponents();

}  // namespace Vantrix::V0::Tof
