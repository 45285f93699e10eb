/*
 * Turns a camera frame into a sky mask in two steps that must alternate. SetInput cuts the centre
 * crop, keeps a small turned copy of it as guide and writes the samples straight into the
 * runtime's input buffer; RunAndReadMask runs the network, optionally refines the result against
 * the guide, and writes it out in the frame's orientation. Guide, input and network output all
 * share the turned layout, and the turn is undone in the last loop. The crop is remembered between
 * the steps so that it can be returned with its mask.
 */
#include "app/sdkfacade/sky/SkySegmenter.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc/edge_filter.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/Resources.h"

namespace KvApp::SDK {
namespace {

constexpr float kByteScale = 0.003921569f;  // 1/255 as the network's input expects it

// The guide's three resizes, each with bit-exact bilinear interpolation.
constexpr int kGuideSteps[3][2] = {{640, 360}, {320, 180}, {SkySegmenter::MaskWidth, SkySegmenter::MaskHeight}};

// The size is computed in 64 bits so that large dimensions do not overflow: 640 x 480 needs
// 921,600 bytes. A longer buffer is accepted and its tail ignored.
void CheckFrame(std::span<const std::uint8_t> frame, int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("SkySegmenter: the frame has no pixels");
    const std::uint64_t need = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3;
    if (frame.size() < need) {
        throw std::invalid_argument("SkySegmenter: a " + std::to_string(width) + "x" + std::to_string(height) +
                                    " frame needs " + std::to_string(need) + " bytes, got " +
                                    std::to_string(frame.size()));
    }
}

}  // namespace

SkySegmenter::SkySegmenter() {
    // modelFile has its default value here, because member initializers run before the
    // constructor's body; assigning it later does not change the runtime already built.
    runtime = std::make_unique<TensorFlowLite::TFLiteRuntime>(CopyModelToPersistent(modelFile),
                                                              TensorFlowLite::TFLiteRuntime::EXEC_MODE_CPU, 1);
    auto& inputs = runtime->getInputBuffer();
    if (inputs.empty() || inputs[0].size() != static_cast<size_t>(InputSize)) {
        throw std::runtime_error("SkySegmenter: the model's input is not 1 x 256 x 144 x 3");
    }
    // Points into the runtime's own storage, so FillInput writes without a further copy; the
    // pointer depends on the runtime staying alive.
    inputBuffer = &inputs[0];
}

std::string SkySegmenter::CopyModelToPersistent(const std::string& name) {
    const std::string path = Engine::Application::persistentDataPath() + "/" + name;
    const std::string folder = std::filesystem::path(path).parent_path().generic_string();
    if (auto made = Engine::DeviceFiles::CreateDirectory(folder); !made) {
        throw std::runtime_error("SkySegmenter: " + made.error);
    }
    // When the package lacks the model nothing is written, and a copy left by an earlier call
    // stays in use.
    if (auto bytes = Engine::Resources::LoadFile(name)) {
        if (auto written = Engine::DeviceFiles::WriteAllBytes(path, *bytes); !written) {
            throw std::runtime_error("SkySegmenter: " + written.error);
        }
    }
    // The runtime reads host files: the phone path's place under the device root.
    auto host = Engine::DeviceStorage::Resolve(path);
    if (!host) throw std::runtime_error("SkySegmenter: no local path for " + path);
    return host->string();
}

SkyCrop SkySegmenter::CenterCrop(int width, int height) {
    SkyCrop c;
    const double r = static_cast<double>(height) / width;
    // A frame taller than 16:9 keeps its width and loses rows: 640 x 480 has r = 0.75, so the
    // height is 360 and y is 60. Otherwise the height is kept: 2000 x 720 gives width 1280 and x =
    // 360.
    if (r > 0.5625) {
        c.width = width;
        c.height = static_cast<int>(width * 0.5625);
        c.y = (height - c.height) / 2;
    } else {
        c.height = height;
        // The minimum keeps rounding in the division from making the crop wider than the frame.
        c.width = std::min(width, static_cast<int>(height / 0.5625));
        c.x = (width - c.width) / 2;
    }
    return c;
}

void SkySegmenter::FillInput(std::span<const std::uint8_t> frame, int width, int height, const SkyCrop& crop,
                             std::span<float> input) {
    CheckFrame(frame, width, height);
    if (input.size() < static_cast<size_t>(InputSize)) throw std::out_of_range("SkySegmenter: input too short");
    if (crop.x < 0 || crop.y < 0 || crop.width <= 0 || crop.height <= 0 || crop.x + crop.width > width ||
        crop.y + crop.height > height) {
        throw std::invalid_argument("SkySegmenter: the crop lies outside the frame");
    }
    const size_t stride = static_cast<size_t>(width) * 3;
    // Offsets of the sampled columns and rows, so the loop below only adds.
    size_t column[MaskWidth], row[MaskHeight];
    for (int x = 0; x < MaskWidth; ++x) column[x] = static_cast<size_t>(crop.Column(x)) * 3;
    // Rows are taken bottom first, which makes the quarter turn: for 640 x 480, l = 0 samples
    // frame row 417, at byte offset 417 * 1920 = 800,640.
    for (int l = 0; l < MaskHeight; ++l) row[l] = static_cast<size_t>(crop.Row(MaskHeight - 1 - l)) * stride;
    const std::uint8_t* bytes = frame.data();
    for (int c = 0; c < 3; ++c) {
        for (int x = 0; x < MaskWidth; ++x) {
            // Start of a run of 144 values for one channel and column: c = 1, x = 10 begins at
            // (256 + 10) * 144 = 38,304.
            float* out = input.data() + (static_cast<size_t>(c) * MaskWidth + x) * MaskHeight;
            const std::uint8_t* at = bytes + column[x] + c;
            for (int l = 0; l < MaskHeight; ++l) out[l] = at[row[l]] * kByteScale;
        }
    }
}

void SkySegmenter::SetInput(std::span<const std::uint8_t> frame, int width, int height) {
    CheckFrame(frame, width, height);
    const SkyCrop c = CenterCrop(width, height);
    // Truncation can leave nothing: a 1 x 1 frame gets a crop of height 0.
    if (c.width <= 0 || c.height <= 0) {
        throw std::invalid_argument("SkySegmenter: a " + std::to_string(width) + "x" + std::to_string(height) +
                                    " frame has no 16:9 crop");
    }
    // Cleared before the guide and the buffer change, so an exception halfway cannot leave a mixed
    // pair marked as ready.
    inputReady = false;
    // The guide comes from the same crop as the network's view, so that the refinement's
    // edges and the mask line up whatever the frame's aspect.
    const cv::Mat whole(height, width, CV_8UC3, const_cast<std::uint8_t*>(frame.data()));
    // `whole` merely wraps the caller's bytes; the clone gives the guide its own pixels, so the
    // resizing never writes into the frame.
    cv::Mat guide = whole(cv::Rect(c.x, c.y, c.width, c.height)).clone();
    // Bilinear sampling reads two neighbours per axis, so one jump from 1280 to 256 columns would
    // skip pixels that the steps through 640 and 320 still take in.
    for (const auto& step : kGuideSteps) {
        cv::resize(guide, guide, cv::Size(step[0], step[1]), 0, 0, cv::INTER_LINEAR_EXACT);
    }
    cv::rotate(guide, guideImage, cv::ROTATE_90_CLOCKWISE);
    FillInput(frame, width, height, c, *inputBuffer);
    crop = c;
    inputReady = true;
}

SkyCrop SkySegmenter::RunAndReadMask(std::span<float> mask) {
    // Both checks come before the input is used up, so after a mask that is too short the caller
    // can try again without another SetInput.
    if (!inputReady) throw std::logic_error("SkySegmenter: RunAndReadMask needs a new SetInput");
    if (mask.size() < static_cast<size_t>(MaskSize)) {
        throw std::out_of_range("SkySegmenter: the mask holds " + std::to_string(mask.size()) +
                                " values, 36864 are needed");
    }
    // forward() reorders the input in place: the next run needs the next SetInput.
    inputReady = false;
    const std::vector<std::vector<float>>& outputs = runtime->forward();
    if (outputs.empty() || outputs[0].size() < static_cast<size_t>(MaskSize)) {
        throw std::runtime_error("SkySegmenter: the model's output is shorter than 256 x 144");
    }
    const float* raw = outputs[0].data();
    // Declared outside the branch because `raw` may point into it until the copy loop ends.
    cv::Mat refined;
    if (useRefine) {
        const cv::Mat m(MaskWidth, MaskHeight, CV_32FC1, const_cast<float*>(raw));
        cv::Mat g;
        // The filter weighs guideEps against the guide's local variance, so the guide must be on
        // the 0 ... 1 scale for which eps is set.
        guideImage.convertTo(g, CV_32FC3, 1.0 / 255.0);
        refined = GuidedRefine(g, m, guideRadius, guideEps, medianSize);
        raw = refined.ptr<float>(0);
    }
    // Network row i, column j is mask row 143 - j, column i: the quarter turn undone.
    for (int i = 0; i < MaskWidth; ++i) {
        for (int j = 0; j < MaskHeight; ++j) {
            // For i = 10, j = 0 the value at raw index 1440 goes to row 143, column 10, which is
            // mask index 36,618.
            mask[static_cast<size_t>(MaskHeight - 1 - j) * MaskWidth + i] = raw[i * MaskHeight + j] * 255.0f;
        }
    }
    return crop;
}

cv::Mat SkySegmenter::GuidedRefine(const cv::Mat& guide, const cv::Mat& mask, int radius, double eps,
                                   int medianAperture) {
    std::vector<cv::Mat> channels;
    cv::split(guide, channels);
    cv::Mat f;
    cv::ximgproc::guidedFilter(channels.at(2), mask, f, radius, eps, CV_32F);
    // For float images OpenCV's median filter takes apertures 3 and 5.
    if (medianAperture != 0) cv::medianBlur(f, f, medianAperture);
    double lowest = 0, highest = 0;
    cv::minMaxLoc(f, &lowest, &highest);
    // Returning here avoids dividing by zero, and by a negative peak, which would turn a uniform
    // -0.5 into full sky.
    if (highest <= 0) return cv::Mat::zeros(f.size(), CV_32FC1);
    // Values become relative to the picture's own peak: 0.2 under a peak of 0.4 ends as 0.5.
    f /= highest;
    // The filter overshoots a little below 0 beside strong edges; the mask's bytes are 0 ... 255.
    cv::max(f, 0.0, f);
    return f;
}

}  // namespace KvApp::SDK
