#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/TextureSampler.h"
#include "engine/render/TextureTypes.h"

namespace Engine {

// Base of every texture: size, sampling settings and a name. Textures are shared through
// std::shared_ptr (materials and UI elements hold them); they are main-thread objects: code on
// other threads copies its bytes and posts the upload to the main thread.
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const {
        return {width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f};
    }
    FilterMode filterMode() const { return filterMode_; }
    void filterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    // Always 1: the renderer keeps no mipmaps.
    int mipmapCount() const { return 1; }

    // The texels as rendering sees them, with this texture's filter and wrap mode.
    virtual TextureSampler Sampler() const = 0;

protected:
    Texture() = default;

    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    std::string name_;
};

}  // namespace Engine
