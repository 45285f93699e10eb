#include "platform/dadorira/ARCameraImage.h"

namespace Platform::DaDorira {

ARCameraImage::ARCameraImage(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> nv21)
    : width_(width), height_(height), data_(std::move(nv21)) {
    const auto needed = static_cast<std::size_t>(width) * height * 3 / 2;
    if (!data_ || data_->size() < needed) data_.reset();
}

const std::uint8_t* ARCameraImage::YPlane() const { return data_ ? data_->data() : nullptr; }
int ARCameraImage::YPlaneLength() const { return data_ ? width_ * height_ : 0; }

// The chroma plane: height/2 rows of width bytes (V, U pairs); each plane ends with its last
// sample, so a plane read with pixel stride 2 is one byte shorter than the rows it spans.
const std::uint8_t* ARCameraImage::VPlane() const { return data_ ? data_->data() + width_ * height_ : nullptr; }
int ARCameraImage::VPlaneLength() const { return data_ ? width_ * height_ / 2 - 1 : 0; }
const std::uint8_t* ARCameraImage::UPlane() const {
    return data_ ? data_->data() + width_ * height_ + 1 : nullptr;
}
int ARCameraImage::UPlaneLength() const { return data_ ? width_ * height_ / 2 - 1 : 0; }

}  // namespace Platform::DaDorira
