#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/skytrainer/SkySamples.h"

namespace KvarTools {

// The sky network: a small fully convolutional net on the segmenter's 256 x 144 x 3 view,
// centred on 0. Two
// 3x3 convolutions of stride 2 (ReLU) bring it to 64 x 36, dilated 3x3 convolutions (ReLU,
// dilation 2, 4 and 8) widen the view, a 1x1 convolution gives the sky's logit there, which is
// resized bilinearly to 256 x 144 and added to a 3x3 convolution of the full-size picture (the
// colour edges); a logistic gives the sky's probability. Trained by mini-batch Adam on the
// per-pixel cross-entropy. Every sample's gradient is worked out on its own and the batch's
// are summed in sample order, so the weights (and the model bytes) are the same whatever the
// thread count; the arithmetic is plain float without fused operations.
class SkyNetwork {
public:
    static constexpr int kRows = 256, kColumns = 144;

    struct Options {
        int channels1 = 12;  // after the first convolution
        int channels2 = 24;  // the convolutions at 64 x 36
        int widestDilation = 8;  // context convolutions of dilation 2, 4, ... up to this
        int epochs = 14;
        int batch = 16;
        float learningRate = 0.01f;  // cosine decay to 5 % of it
        std::uint64_t seed = 108;
        int threads = 6;  // does not change the result
    };

    // `progress` (optional) hears each epoch's mean loss.
    static SkyNetwork Train(const std::vector<SkySample>& data, const Options& options,
                            const std::function<void(int epoch, double loss)>& progress = {});

    // The sky probability of every pixel of a sample (network orientation, row-major), by the
    // training arithmetic.
    std::vector<float> Predict(const SkySample& sample) const;
    // The model file: input "input" [1, 256, 144, 3], output "sky" [1, 256, 144, 1] in 0 ... 1;
    // CONV_2D, RESIZE_BILINEAR, ADD and LOGISTIC only.
    std::vector<std::uint8_t> ModelBytes() const;

    struct Conv {
        int k = 3, stride = 1, dilation = 1, cin = 0, cout = 0;
        bool relu = true;
        int inH = 0, inW = 0, outH = 0, outW = 0, padTop = 0, padLeft = 0;
        size_t weights = 0, bias = 0;  // offsets in the parameter vector; weights [ky][kx][ic][oc]
    };

private:
    std::vector<Conv> layers_;  // the coarse path, then the full-size edge convolution
    std::vector<float> params_;
};

}  // namespace KvarTools
