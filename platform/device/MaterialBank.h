#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/device/ScenarioTypes.h"

namespace kvar::device {

// A surface's look: base colour, its reflectivity at the ToF sensor's wavelength, and an
// optional tiling brightness texture.
struct Material {
    float r = 0, g = 0, b = 0;  // 0..255
    float ir = 0.5f;            // 0..1
    int texture = -1;           // index into MaterialBank textures, -1 for none
    float tilesPerMetre = 1;
};

// The world's materials and its procedural textures (square, power-of-two sized brightness
// factors, stored as bytes of 1/128 each (128 is 1.0), tiling seamlessly) and the cloud cover of
// the sky. Built once; read-only and shareable between threads afterwards.
class MaterialBank {
public:
    static constexpr int kTextureSize = 256;  // texels per side
    static constexpr int kCloudSize = 256;

    MaterialBank();

    // Adds a material for a surface and returns its index.
    uint16_t Add(const Surface& surface);
    // Adds a plain-coloured material (skin, clothes).
    uint16_t AddPlain(Rgb color, double irReflectivity = -1);

    const Material& Get(uint16_t index) const { return materials_[index]; }
    size_t Count() const { return materials_.size(); }
    // Brightness factors of a texture in 1/128 steps, kTextureSize² row by row.
    const uint8_t* Texture(int index) const { return textures_[index].data(); }
    // Cloud density 0..1, kCloudSize² row by row; tiles seamlessly.
    const float* Clouds() const { return clouds_.data(); }

private:
    int TextureFor(TextureKind kind);

    std::vector<Material> materials_;
    std::vector<std::vector<uint8_t>> textures_;
    std::array<int, 8> textureOfKind_{};
    std::vector<float> clouds_;
};

}  // namespace kvar::device
