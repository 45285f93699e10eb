#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/RenderTexture.h"

namespace Engine {

// Temporary render textures: GetTemporary hands out a created render texture of the asked size
// and depth, taken from the ones released earlier when one fits, else new; ReleaseTemporary
// gives it back for reuse. At most kMaxFree released textures are kept (the oldest go first),
// so a caller that asks for a new size on every call leaves no growing heap behind. A texture
// handed out is the caller's until released; releasing one twice, or one that did not come
// from here, is logged and ignored. Main thread only, like every texture.
class RenderTexturePool {
public:
    static constexpr std::size_t kMaxFree = 8;

    // A width x height render texture (depthBits as RenderTexture's constructor takes them),
    // created, its colour cleared to transparent black and its depth to far. An invalid size
    // is logged and gives a 1 x 1 texture, as RenderTexture's constructor does.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // Textures handed out and not released yet, and released ones kept for reuse.
    static std::size_t InUseCount();
    static std::size_t FreeCount();
    // Drops every released texture (tests; a scene change).
    static void Clear();
};

}  // namespace Engine
