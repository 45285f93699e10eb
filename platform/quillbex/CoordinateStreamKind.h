#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/device/PinholeMapping.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The coordinate stream "vantrix_coordinate_stream": properties only, never frames. It maps
// between the depth picture, the colour picture and the depth camera's space with the real
// pinhole mapping (PinholeMapping) of the calibration last written under
// "kVantrixTofCalibrationSettingsKey" (the SDK's CalibrationSettingsProperty: sizes, c and d
// intrinsics, R, T in millimetres); until one is written every conversion is refused
// (FailedPrecondition as InvalidOperation).
//
// Point conversions (read; the request carries the inputs, the answer the whole record):
// kVantrixCoordinateDepthPointToCameraPointKey, ...DepthPointToColorPointKey,
// ...CameraPointToColorPointKey, ...CameraPointToDepthPointKey. Camera points in millimetres,
// the framework's axes (y down).
//
// Picture conversions (read): kVantrixCoordinateDepthToColorKey, ...DepthToCameraKey,
// ...ColorToDepthKey, ...ColorToCameraKey. The request carries the address of the caller's depth
// frame (int16, depthWidth x depthHeight) and of its result array, and the picture sizes. The
// sizes must be the calibration's, and each address range (address, its element count times
// the element size) must be non-null, aligned, and end inside the process's user address range
// without wrapping; anything else is refused (InvalidArgument) before any memory is touched.
// The result array is filled during the call: colour or depth pixels as two int32 (x, y; -1, -1
// for none), camera points as three float32 (0, 0, 0 for none). The answer echoes the sizes.
class CoordinateStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_coordinate_stream";

    static void Register(StreamKindRegistry& registry);

    CoordinateStreamKind();
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override { return 1'000'000'000; }

    // The address range check of a picture request: the block [address, address + count *
    // elementSize) must be a plausible block of this process. Refuses with FrameworkError.
    static void CheckBlock(std::uint64_t address, std::uint64_t count, std::uint64_t elementSize,
                           const char* field);

private:
    enum class Picture { DepthToColor, DepthToCamera, ColorToDepth, ColorToCamera };
    const kvar::device::PinholeMapping& Mapping() const;
    void Convert(Picture picture, const PropertyRequest& request, ReplyWriter& reply);

    std::unique_ptr<kvar::device::PinholeMapping> mapping_;
    std::optional<msgpack::object_handle> calibration_;
};

}  // namespace Platform::Quillbex
