#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/SimulatedDevice.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The colour camera stream "vantrix_color_stream" of the simulated phone (DeviceAccess): the
// phone model's colour cameras at the resolutions they offer; it starts on the camera of the
// default ToF configuration at its reference size. Properties (wire keys of the SDK's colour
// records):
//   kVantrixColorResolutionKey            read and write {width, height, cameraId, lensFacing};
//                                         a camera or size the phone lacks is refused
//   kVantrixColorAvailableResolutionsKey  read: {resolutions: [...]} of every camera
//   kVantrixColorFormatConvertKey         read and write {format}: 0 YUV420 (NV21 frames),
//                                         1 BGRA, 2 BGR, 3 RGB
//   kVantrixColorFrameRateKey             read and write {desiredFrameRate}
//   kVantrixColorFrameRateRangeKey        read
//   kVantrixColorSharedStreamsKey         write
//   stand_in_nv21_layout_property         read and write {rowPadding, padLastRow}: the NV21
//                                         rows' padding (32 bytes, last row padded, at first)
// Frames: one channel 0 of type "NV21" (16-byte header, padded rows), "BGRA", "BGR" or "RGB",
// rendered from the world at the camera's frame rate (or the desired one when lower), with
// the scenario's faults applied.
class ColorStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_color_stream";

    static void Register(StreamKindRegistry& registry);

    ColorStreamKind();
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override;

private:
    double Rate() const;
    std::int32_t LensFacingOf(const std::string& cameraId) const;

    std::shared_ptr<const kvar::device::SimulatedDevice> device_;
    std::string cameraId_;
    std::int32_t width_ = 0, height_ = 0;
    std::uint8_t format_ = 0;
    float desiredFrameRate_ = 0;
    std::int32_t rowPadding_ = 32;
    bool padLastRow_ = true;
    std::unique_ptr<kvar::device::ColorRenderer> renderer_;
    kvar::device::ColorFrame frame_;
};

}  // namespace Platform::Quillbex
