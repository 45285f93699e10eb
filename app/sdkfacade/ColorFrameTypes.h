#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace KvApp::SDK {

// Byte buffers of the colour pipeline: resized without zero-filling first, since every byte is
// written by the copy or conversion that follows.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) {}  // NOLINT: allocator conversion
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using ColorBytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// One camera image as the colour components take it on the main thread: its size and its
// planes de-interleaved while they are copied (the image is released right after) into one
// I420 picture: Y (W x H), then U and V ((W / 2) x (H / 2) each, row-major). The worker owns
// it once handed over.
struct YuvCameraFrame {
    int width = 0;
    int height = 0;
    ColorBytes i420;
};

// What one conversion of a camera image gives. Published whole by the worker and never changed
// afterwards, so a reader on the main thread sees a picture, its planes and its sizes that
// belong together however many conversions follow.
struct ColorPicture {
    // Size of the camera image (Tex_Width, Tex_Height).
    int Tex_Width = 0;
    int Tex_Height = 0;
    // Size of the picture in ColorData when it is the 16:9 centre crop (Tex_Cliped_Width,
    // Tex_Cliped_Height); 0 when ColorData holds the whole image or is empty.
    int Tex_Cliped_Width = 0;
    int Tex_Cliped_Height = 0;
    // Offset of the crop in the camera image.
    int Tex_Cliped_X = 0;
    int Tex_Cliped_Y = 0;
    // The camera image's I420 picture (the planes below).
    ColorBytes i420;
    // RGB, 3 bytes per pixel: the crop at camera resolution (or the whole image from the
    // built-in conversion); empty when only the network input was made.
    ColorBytes ColorData;
    // RGB 256 x 144, the network input; empty from the built-in conversion.
    ColorBytes ColorDatas;
    // Counts conversions of one worker, from 1.
    std::uint64_t sequence = 0;

    // The de-interleaved planes.
    std::span<const std::uint8_t> Bytes_Y() const { return Plane(0, PixelCount()); }
    std::span<const std::uint8_t> Bytes_U() const { return Plane(PixelCount(), PixelCount() / 4); }
    std::span<const std::uint8_t> Bytes_V() const { return Plane(PixelCount() + PixelCount() / 4, PixelCount() / 4); }

private:
    std::size_t PixelCount() const { return static_cast<std::size_t>(Tex_Width) * static_cast<std::size_t>(Tex_Height); }
    std::span<const std::uint8_t> Plane(std::size_t offset, std::size_t length) const {
        if (offset + length > i420.size()) return {};
        return {i420.data() + offset, length};
    }
};

}  // namespace KvApp::SDK
