/*
 * Turns 4:2:0 camera images into RGB pictures and into the dnnW x dnnH input of a network. Copy
 * packs the camera's planes into one I420 buffer, and the conversions take that buffer over
 * through TakePlanes, so a frame can be converted once. RGB comes either from OpenCV or from the
 * integer formula in YuvToRgb. An empty frame gives a null picture, while odd sides or a buffer of
 * the wrong size throw std::invalid_argument.
 */
#include "app/sdkfacade/YuvFrameConverter.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/sdkfacade/YuvChroma.h"

namespace KvApp::SDK {
namespace {

std::size_t Pixels(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

// The picture's bytes as one tight array (an OpenCV region of interest is not continuous).
ColorBytes Bytes(const cv::Mat& image) {
    ColorBytes bytes(image.total() * image.elemSize());
    const std::size_t row = static_cast<std::size_t>(image.cols) * image.elemSize();
    // Rows are copied one by one because a region keeps its parent's row distance: a region 1440
    // pixels wide in a 1920-pixel RGB picture copies 4320 bytes per row from rows 5760 bytes
    // apart.
    for (int r = 0; r < image.rows; ++r) std::memcpy(bytes.data() + r * row, image.ptr(r), row);
    return bytes;
}

}  // namespace

// The luma rows must lie without padding, as they are copied in one block, and chroma samples two
// bytes apart. For 640x480, n is 307200 and q is 76800, so the buffer takes 460800 bytes and the
// last chroma read is at offset 153598.
std::shared_ptr<YuvCameraFrame> YuvFrameConverter::Copy(int width, int height, const std::uint8_t* y,
                                                        const std::uint8_t* u, const std::uint8_t* v) {
    auto frame = std::make_shared<YuvCameraFrame>();
    if (width < 1 || height < 1 || !y || !u || !v) return frame;
    if (width % 2 != 0 || height % 2 != 0)
        throw std::invalid_argument("camera image " + std::to_string(width) + "x" + std::to_string(height) +
                                    " has an odd side");
    const std::size_t n = Pixels(width, height), q = n / 4;
    frame->width = width;
    frame->height = height;
    frame->i420.resize(n + 2 * q);
    std::uint8_t* out = frame->i420.data();
    std::memcpy(out, y, n);
    std::uint8_t* uOut = out + n;
    std::uint8_t* vOut = uOut + q;
    // Sample i of a plane is byte 2 i of its read; the last one, 2 (q - 1), is the read's last byte.
    for (std::size_t i = 0; i < q; ++i) {
        uOut[i] = u[2 * i];
        vOut[i] = v[2 * i];
    }
    return frame;
}

// Gives the largest centred rectangle of aspect wh, with fractions cut off. If wh were 1.5, a
// 640x400 picture would be too wide and keep 400 * 1.5 = 600 columns from x = 20, and a 600x600
// one would keep 400 rows from y = 100. The height must not be zero.
YuvFrameConverter::CropRect YuvFrameConverter::Crop(int width, int height) {
    CropRect crop;
    if (static_cast<float>(width) / static_cast<float>(height) > wh) {
        crop.width = static_cast<int>(static_cast<float>(height) * wh);
        crop.height = height;
        crop.x = (width - crop.width) / 2;
    } else {
        crop.width = width;
        crop.height = static_cast<int>(static_cast<float>(width) / wh);
        crop.y = (height - crop.height) / 2;
    }
    return crop;
}

std::shared_ptr<ColorPicture> YuvFrameConverter::TakePlanes(YuvCameraFrame& frame) {
    if (frame.width < 1 || frame.height < 1) return nullptr;
    const std::size_t n = Pixels(frame.width, frame.height);
    if (frame.width % 2 != 0 || frame.height % 2 != 0 || frame.i420.size() != n + n / 2)
        throw std::invalid_argument("camera image " + std::to_string(frame.width) + "x" +
                                    std::to_string(frame.height) + " does not fit its planes");
    auto picture = std::make_shared<ColorPicture>();
    picture->Tex_Width = frame.width;
    picture->Tex_Height = frame.height;
    picture->i420 = std::move(frame.i420);
    // A moved-from vector has no guaranteed content. Clearing it makes the size 0 while width and
    // height stay, so converting the same frame again fails the size check above.
    frame.i420.clear();
    return picture;
}

std::shared_ptr<ColorPicture> YuvFrameConverter::ToRgb(YuvCameraFrame& frame) {
    auto picture = TakePlanes(frame);
    if (!picture) return nullptr;
    const int w = frame.width, h = frame.height;
    // OpenCV reads the I420 picture in place and writes straight into ColorData.
    const cv::Mat i420(h + h / 2, w, CV_8UC1, picture->i420.data());
    // The buffer gets its full size before the Mat below takes its address, since a later resize
    // could move it.
    picture->ColorData.resize(Pixels(w, h) * 3);
    cv::Mat rgb(h, w, CV_8UC3, picture->ColorData.data());
    cv::cvtColor(i420, rgb, cv::COLOR_YUV2RGB_I420);
    return picture;
}

std::shared_ptr<ColorPicture> YuvFrameConverter::ConvertYuvFrame(YuvCameraFrame& frame, bool networkInputOnly) {
    if (!networkInputOnly) {
        auto picture = ToRgb(frame);
        if (!picture) return nullptr;
        const int w = frame.width, h = frame.height;
        const CropRect crop = Crop(w, h);
        const cv::Mat rgb(h, w, CV_8UC3, picture->ColorData.data());
        const cv::Mat region = rgb(cv::Rect(crop.x, crop.y, crop.width, crop.height));
        cv::Mat small;
        cv::resize(region, small, cv::Size(dnnW, dnnH), 0, 0, cv::INTER_LINEAR);
        picture->ColorDatas = Bytes(small);
        // The region is a view into ColorData. Bytes finishes its copy before the assignment
        // releases the old buffer; after this line rgb and region point to freed memory and must
        // not be read. The network input is therefore made first.
        picture->ColorData = Bytes(region);
        picture->Tex_Cliped_Width = crop.width;
        picture->Tex_Cliped_Height = crop.height;
        picture->Tex_Cliped_X = crop.x;
        picture->Tex_Cliped_Y = crop.y;
        return picture;
    }
    auto picture = TakePlanes(frame);
    if (!picture) return nullptr;
    const cv::Mat i420(frame.height + frame.height / 2, frame.width, CV_8UC1, picture->i420.data());
    cv::Mat small, rgb;
    // The planes are scaled before the colour conversion, so just the small picture is converted.
    // The whole frame is used here, without the crop, and ColorData stays empty. The height of
    // dnnH plus half keeps the I420 layout that cvtColor expects.
    cv::resize(i420, small, cv::Size(dnnW, dnnH + dnnH / 2), 0, 0, cv::INTER_LINEAR);
    cv::cvtColor(small, rgb, cv::COLOR_YUV2RGB_I420);
    picture->ColorDatas = Bytes(rgb);
    return picture;
}

// With OpenCV, ColorData is the cropped region and ColorDatas is filled as well; without it,
// ColorData covers the full frame and no network input is made.
std::shared_ptr<ColorPicture> YuvFrameConverter::ConvertColorFrame(YuvCameraFrame& frame, bool useOpencv) {
    if (useOpencv) return ConvertYuvFrame(frame, false);
    auto picture = TakePlanes(frame);
    if (!picture) return nullptr;
    picture->ColorData.resize(Pixels(frame.width, frame.height) * 3);
    YuvToRgb(picture->Bytes_Y(), picture->Bytes_U(), picture->Bytes_V(), frame.width, frame.height,
             picture->ColorData);
    return picture;
}

void YuvFrameConverter::YuvToRgb(std::span<const std::uint8_t> y, std::span<const std::uint8_t> u,
                                 std::span<const std::uint8_t> v, int width, int height,
                                 std::span<std::uint8_t> rgb) {
    const std::size_t n = Pixels(width, height);
    // Larger buffers are accepted, smaller ones throw. Even sides let the loops below take rows
    // and columns in pairs.
    if (width < 2 || height < 2 || width % 2 != 0 || height % 2 != 0 || y.size() < n || rgb.size() < n * 3 ||
        u.size() < n / 4 || v.size() < n / 4)
        throw std::invalid_argument("planes do not fit a " + std::to_string(width) + "x" + std::to_string(height) +
                                    " picture");
    const std::size_t w = static_cast<std::size_t>(width), half = w / 2;
    // The chroma terms of one row pair, per pixel column: they lie within -256 ... 256, so a
    // row's work is 16-bit adds and clamps the compiler vectorises.
    std::vector<std::int16_t> rTerm(w), gTerm(w), bTerm(w);
    // One row's channels, planar (vectorised adds), then interleaved by OpenCV's merge.
    std::vector<std::uint8_t> planes(3 * w);
    std::uint8_t* const rOut = planes.data();
    std::uint8_t* const gOut = rOut + w;
    std::uint8_t* const bOut = gOut + w;
    // These headers point into planes, which must not be resized from here on; they are reused for
    // each row.
    const cv::Mat channels[] = {cv::Mat(1, width, CV_8UC1, rOut), cv::Mat(1, width, CV_8UC1, gOut),
                                cv::Mat(1, width, CV_8UC1, bOut)};
    for (std::size_t r = 0; r < static_cast<std::size_t>(height); r += 2) {
        const std::uint8_t* uRow = u.data() + half * (r / 2);
        const std::uint8_t* vRow = v.data() + half * (r / 2);
        for (std::size_t k = 0; k < half; ++k) {
            const int uu = uRow[k], vv = vRow[k];
            // A chroma value of 128 adds nothing, so grey stays grey. With v = 255 red gains
            // (91800 - 46080) >> 8 = 178, and a luma of 100 gives 278, clamped to 255; with v = 0
            // it loses 180 and ends at 0.
            const auto rt = static_cast<std::int16_t>(YuvChroma::Red(vv));
            const auto gt = static_cast<std::int16_t>(YuvChroma::Green(uu, vv));
            const auto bt = static_cast<std::int16_t>(YuvChroma::Blue(uu));
            rTerm[2 * k] = rTerm[2 * k + 1] = rt;
            gTerm[2 * k] = gTerm[2 * k + 1] = gt;
            bTerm[2 * k] = bTerm[2 * k + 1] = bt;
        }
        for (std::size_t row = r; row < r + 2; ++row) {
            const std::uint8_t* yRow = y.data() + row * w;
            for (std::size_t c = 0; c < w; ++c) {
                const std::int16_t yy = yRow[c];
                rOut[c] = static_cast<std::uint8_t>(std::clamp<std::int16_t>(yy + rTerm[c], 0, 255));
                gOut[c] = static_cast<std::uint8_t>(std::clamp<std::int16_t>(yy + gTerm[c], 0, 255));
                bOut[c] = static_cast<std::uint8_t>(std::clamp<std::int16_t>(yy + bTerm[c], 0, 255));
            }
            // The header already has the size and type merge needs, so merge writes straight into
            // rgb and allocates nothing.
            cv::Mat out(1, width, CV_8UC3, rgb.data() + row * w * 3);
            cv::merge(channels, 3, out);
        }
    }
}

}  // namespace KvApp::SDK
