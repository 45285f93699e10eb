#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::DaDorira {

// The camera image of a frame: semi-planar YUV 4:2:0 (the camera's NV21). The Y plane holds
// width x height bytes with row stride width; the U and V planes share one interleaved chroma
// plane (V first), each read with pixel stride 2 and row stride width. Valid until Release
// (the planes then read as empty). Main thread.
class ARCameraImage {
public:
    ARCameraImage() = default;
    ARCameraImage(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> nv21);

    bool IsAvailable() const { return static_cast<bool>(data_); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int RowStride() const { return width_; }
    int UvPixelStride() const { return 2; }

    const std::uint8_t* YPlane() const;
    int YPlaneLength() const;
    const std::uint8_t* UPlane() const;
    int UPlaneLength() const;
    const std::uint8_t* VPlane() const;
    int VPlaneLength() const;

    void Release() { data_.reset(); }

private:
    int width_ = 0, height_ = 0;
    // Y plane then the interleaved V, U plane, no padding.
    std::shared_ptr<const std::vector<std::uint8_t>> data_;
};

}  // namespace Platform::DaDorira
