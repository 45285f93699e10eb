#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "app/sdkfacade/sky/SkyCrop.h"
#include "sdk/nn/TFLiteRuntime.h"

namespace KvApp::SDK {

// Marks the sky in a colour camera frame: the packaged network "tflite/sky256.tflite" runs on
// the CPU with one thread on a 256 x 144 view of the frame's centre 16:9 crop and gives a mask
// of 256 x 144 values in 0 ... 255, sharpened along the picture's edges by a guided filter with
// the same crop as guide. A plain object, not thread-safe: its owner calls SetInput and
// RunAndReadMask in pairs from one thread at a time (the pair carries state).
class SkySegmenter {
public:
    // The network's view in landscape orientation; the network itself sees it turned a
    // quarter turn clockwise, 256 rows by 144 columns.
    static constexpr int MaskWidth = 256;
    static constexpr int MaskHeight = 144;
    static constexpr int MaskSize = MaskWidth * MaskHeight;
    static constexpr int InputSize = 3 * MaskSize;

    // Copies the model into local storage and builds the runtime (CPU, one thread). Throws the
    // runtime's exceptions (std::filesystem::filesystem_error when no copy of the model exists)
    // or std::runtime_error when local storage cannot be written.
    SkySegmenter();

    // Settings, read by RunAndReadMask.
    std::string modelFile = "tflite/sky256.tflite";  // packaged resource and path below local storage
    bool useRefine = true;
    int guideRadius = 4;
    double guideEps = static_cast<double>(0.04f);
    int medianSize = 3;  // aperture of the median filter after the guided filter; 0 skips it

    // `frame`: width x height pixels of 3 bytes (RGB), rows without gaps, row 0 first.
    // Prepares the network input and the guide image from the frame's centre 16:9 crop.
    // Throws std::invalid_argument when the frame holds fewer than width x height x 3 bytes or
    // has no 16:9 crop of at least one pixel.
    void SetInput(std::span<const std::uint8_t> frame, int width, int height);
    // Runs the network on the last input, refines when `useRefine`, and writes 36,864 values
    // (256 per row, 144 rows, each 0 ... 255) into `mask`, in the orientation of the frame:
    // mask row y, column x covers the returned crop's pixel at row crop.y + crop.height * y / 144,
    // column crop.x + crop.width * x / 256. Once per SetInput: throws std::logic_error without
    // a fresh input, std::out_of_range for a mask shorter than 36,864, and passes on the
    // network's and the image operations' errors.
    SkyCrop RunAndReadMask(std::span<float> mask);

    // The path of local storage's copy of the packaged model `name`, written anew from the
    // package (when the package has it) on every call. Throws std::runtime_error when the copy
    // cannot be written.
    static std::string CopyModelToPersistent(const std::string& name);
    // The mask refined with a guided filter (guide: channel 2 of `guide`, 32-bit float), then
    // a median filter of `medianAperture` (0 skips it), scaled so that its largest value is 1
    // and kept to 0 ... 1; all zeros when nothing is above 0. `mask` is 1-channel 32-bit float
    // of the guide's size.
    static cv::Mat GuidedRefine(const cv::Mat& guide, const cv::Mat& mask, int radius, double eps,
                                int medianAperture);
    // The centre crop of aspect 16:9 that the network sees.
    static SkyCrop CenterCrop(int width, int height);
    // The network input of a frame (channel-planar, 3 x 256 x 144 floats): element
    // (c * 256 + x) * 144 + l is the crop's pixel at column x and row 143 - l of its 256 x 144
    // nearest sampling, channel c, times 1/255. The frame must hold width x height x 3 bytes.
    static void FillInput(std::span<const std::uint8_t> frame, int width, int height,
                          const SkyCrop& crop, std::span<float> input);

    // The guide of the last SetInput: the crop at 256 x 144, turned a quarter turn clockwise
    // (8-bit, 3 channels, 144 wide, 256 high).
    const cv::Mat& GuideImage() const { return guideImage; }

private:
    std::unique_ptr<TensorFlowLite::TFLiteRuntime> runtime;
    std::vector<float>* inputBuffer = nullptr;
    cv::Mat guideImage;
    SkyCrop crop;
    bool inputReady = false;
};

}  // namespace KvApp::SDK
