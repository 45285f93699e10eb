#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

// A 2D texture with a CPU copy of its texels and the copy rendering samples. Writes (pixels,
// raw data, fills) change the CPU copy only; Apply() uploads it, as a GPU texture would need.
// No mipmaps are kept, whatever the constructor is told.
//
// Main thread only, like every texture: uploads from other threads (stream frames) copy their
// bytes and post LoadRawTextureData + Apply to the main thread's synchronisation context
// (LoadRawTextureData, Apply and Reinitialize called elsewhere log that and do nothing).
// Misuse (wrong data length, bad size, coordinates outside the texture) is logged on the console
// and leaves the texture unchanged.
class Texture2D : public Texture {
public:
    static constexpr int kMaxSize = 16384;

    // A width x height texture, texels zeroed (CPU and rendered copy). A size outside
    // 0..kMaxSize is logged and gives a 0 x 0 texture.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false, bool linear = false);

    TextureFormat format() const { return format_; }

    // Replaces the CPU texels with `data`, which must hold exactly width * height * bytes per
    // texel bytes; otherwise logs "Texture2D.LoadRawTextureData: ..." and changes nothing.
    bool LoadRawTextureData(std::span<const std::uint8_t> data);
    // The CPU texels, row 0 first; writable, taken up by the next Apply().
    std::span<std::uint8_t> GetRawTextureData() { return cpu_; }
    std::span<const std::uint8_t> GetRawTextureData() const { return cpu_; }
    // Uploads the CPU texels. The arguments exist for source compatibility: there are no
    // mipmaps, and the CPU copy stays readable.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Number of uploads so far.
    std::uint32_t updateCount() const { return updateCount_; }

    // New size (and format), texels zeroed, uploaded. Invalid sizes are logged; false and
    // unchanged then. Resize is the older name of the same call.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    bool Resize(int width, int height) { return Reinitialize(width, height); }
    bool Resize(int width, int height, TextureFormat format, bool mipChain) {
        return Reinitialize(width, height, format, mipChain);
    }

    // Pixel access on the CPU copy; (0, 0) is the bottom-left texel. GetPixel clamps its
    // coordinates into the texture; SetPixel ignores (and logs) coordinates outside it.
    Color GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // Takes width * height colours, row 0 first; another count is logged and ignored.
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    // Sets every texel of the CPU copy to the colour in this texture's format.
    void Fill(const Color& color);

    // Copies the pixels of `source` (in pixels, origin bottom-left) of the active render
    // texture, or of the screen's frame buffer when none is active, into the CPU copy at
    // (destX, destY). Parts outside either picture are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    // PNG of the CPU copy (empty on failure, logged).
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Decodes a PNG into this texture: it becomes RGBA32 of the picture's size and is uploaded.
    // False (logged) when the data is no PNG; the texture is unchanged then.
    bool LoadImage(std::span<const std::uint8_t> png);
    // A PNG of the app's resources ("Textures/white" finds Resources/Textures/white.png) as an
    // uploaded RGBA32 texture named after the file; nullptr (logged) when missing or broken.
    static std::shared_ptr<Texture2D> LoadFromResources(std::string_view path);

    // Shared 4 x 4 uploaded textures, as the engine offers them.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

    TextureSampler Sampler() const override;

private:
    bool ValidSize(int width, int height, const char* what) const;
    std::size_t TexelCount() const { return static_cast<std::size_t>(width_) * height_; }
    void EncodeTexel(std::uint8_t* dst, const Color& c) const;
    void SetFromImage(const Image& image);

    TextureFormat format_;
    std::vector<std::uint8_t> cpu_;
    std::vector<std::uint8_t> gpu_;
    std::uint32_t updateCount_ = 0;
};

}  // namespace Engine
