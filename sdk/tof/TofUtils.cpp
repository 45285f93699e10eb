/*
 * Turns pinhole intrinsics into an OpenGL-style projection matrix for a camera that looks along
 * negative z.
 */
#include "sdk/tof/TofUtils.h"

namespace Vantrix::V0::Tof {

Engine::Matrix4x4 TofUtils::CreateProjectionMatrix(const InternalParameter& intrinsics,
                                                   int imageWidth, int imageHeight,
                                                   float nearClip, float farClip) {
    const float w = static_cast<float>(imageWidth), h = static_cast<float>(imageHeight);
    const float n = nearClip, f = farClip;
    Engine::Matrix4x4 m;
    // With fx 500 and a width of 1000 this is 1, a half angle of 45 degrees.
    m(0, 0) = 2.0f * intrinsics.fx / w;
    // The principal-point terms have opposite signs: the picture's rows run downwards.
    m(0, 2) = 1.0f - 2.0f * intrinsics.cx / w;
    m(1, 1) = 2.0f * intrinsics.fy / h;
    m(1, 2) = 2.0f * intrinsics.cy / h - 1.0f;
    // The near plane maps to depth -1 and the far plane to 1; the two must differ.
    m(2, 2) = -(n + f) / (f - n);
    m(2, 3) = (-2.0f * f * n) / (f - n);
    m(3, 2) = -1.0f;
    return m;
}

}  // namespace Vantrix::V0::Tof
