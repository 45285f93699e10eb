#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "app/sdkfacade/ColorFrameTypes.h"

namespace KvApp::SDK {

// The colour components' conversion of a DA Dorira camera image (YUV 4:2:0, interleaved chroma
// read with pixel stride 2) into RGB pictures: the planes de-interleaved into an I420 picture,
// converted by OpenCV (or by the built-in integer formula), cropped to the 16:9 centre and
// shrunk to the 256 x 144 network input. Pure: any thread, no state between calls; every call
// makes a new picture (taking the frame's I420 picture over), so a larger image after a smaller
// one is converted like any other. Throws std::invalid_argument for a frame whose size and
// planes do not fit.
class YuvFrameConverter {
public:
    static constexpr int dnnW = 256;
    static constexpr int dnnH = 144;
    // Width over height of the crop (16:9, as a float).
    static constexpr float wh = 1.7777778f;

    struct CropRect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Copies the camera image's planes into its I420 picture: W x H bytes from `y`, and every
    // second byte of the W x H / 2 - 1 bytes read from `u` and from `v` (the chroma plane read
    // with pixel stride 2). An empty frame for a size below 1 or a missing plane; throws
    // std::invalid_argument for an odd side (I420 needs whole chroma samples).
    static std::shared_ptr<YuvCameraFrame> Copy(int width, int height, const std::uint8_t* y, const std::uint8_t* u,
                                                const std::uint8_t* v);

    // ColorDataHelper's pass. With `networkInputOnly` (its useYUVShader) the I420 picture is
    // shrunk to 256 x 216 before the conversion and only ColorDatas is made; otherwise the whole
    // image is converted, ColorData is its 16:9 centre crop and ColorDatas the crop shrunk to
    // 256 x 144 (bilinear). Null for an empty frame.
    static std::shared_ptr<ColorPicture> ConvertYuvFrame(YuvCameraFrame& frame, bool networkInputOnly);

    // The conversion step of both passes: the planes de-interleaved into the I420 picture and
    // converted whole (OpenCV's I420 conversion); ColorData is the whole image. Null for an
    // empty frame.
    static std::shared_ptr<ColorPicture> ToRgb(YuvCameraFrame& frame);

    // DaDoriraColorDataHelper's pass: with `useOpencv` as ConvertYuvFrame without
    // networkInputOnly; otherwise ColorData is the whole image through YuvToRgb and ColorDatas
    // stays empty. Null for an empty frame.
    static std::shared_ptr<ColorPicture> ConvertColorFrame(YuvCameraFrame& frame, bool useOpencv);

    // The 16:9 centre crop of a width x height picture.
    static CropRect Crop(int width, int height);

    // The built-in integer conversion into `rgb` (width x height x 3 bytes): per pixel y from
    // `y`, u and v from the half-resolution planes; R = y + ((v 360 - 46080) >> 8),
    // G = y - ((v 184 + u 88 - 34816) >> 8), B = y + ((u 455 - 58240) >> 8), clamped. Even sides
    // only (throws otherwise).
    static void YuvToRgb(std::span<const std::uint8_t> y, std::span<const std::uint8_t> u,
                         std::span<const std::uint8_t> v, int width, int height, std::span<std::uint8_t> rgb);

private:
    static std::shared_ptr<ColorPicture> TakePlanes(YuvCameraFrame& frame);
};

}  // namespace KvApp::SDK
