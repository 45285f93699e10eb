#pragma once

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureTypes.h"

namespace Engine {

// The whole of a render texture read back into a new texture in the CPU's hands, as a camera's
// picture is taken for the CPU: the render texture made the active target, ReadPixels of its
// full rectangle, Apply, and the previously active target put back. Main thread.
class RenderTextureReadback {
public:
    static std::shared_ptr<Texture2D> Read(RenderTexture& picture, TextureFormat format = TextureFormat::RGBA32);
};

// Makes a render texture the active target for the life of the scope and puts the previous one
// back however the scope ends. Main thread.
class ActiveRenderTextureScope {
public:
    explicit ActiveRenderTextureScope(RenderTexture* rt) : previous_(RenderTexture::active()) {
        RenderTexture::active(rt);
    }
    ~ActiveRenderTextureScope() { RenderTexture::active(previous_); }
    ActiveRenderTextureScope(const ActiveRenderTextureScope&) = delete;
    ActiveRenderTextureScope& operator=(const ActiveRenderTextureScope&) = delete;

private:
    RenderTexture* previous_;
};

}  // namespace Engine
