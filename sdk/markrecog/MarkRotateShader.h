#pragma once

namespace Vantrix::V0::MarkRecog {

// The mark camera's shader "Vantrix/MarkRecog/Rotate": the picture "_MainTex" turned about its
// centre by "_Angle" degrees (counter-clockwise as the picture is seen), transparent black
// where the turned picture does not reach. Registering again does nothing.
struct MarkRotateShader {
    static constexpr const char* Name = "Vantrix/MarkRecog/Rotate";
    static void Register();
};

}  // namespace Vantrix::V0::MarkRecog
