#pragma once

#include "engine/math/Matrix4x4.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {

class TofUtils {
public:
    // The projection matrix of a pinhole camera with these intrinsics (pixels) for a picture
    // of imageWidth x imageHeight, between the clip planes (engine units).
    static Engine::Matrix4x4 CreateProjectionMatrix(const InternalParameter& intrinsics,
                                                    int imageWidth, int imageHeight,
                                                    float nearClip, float farClip);
};

}  // namespace Vantrix::V0::Tof
