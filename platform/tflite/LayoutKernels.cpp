// RESHAPE, CONCATENATION, PAD, the two resizes and the two poolings.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/tflite/Kernels.h"

namespace TfLiteHost {

void RunReshape(Node& node) {
    // An empty tensor may have no storage at all.
    if (node.output->bytes == 0) return;
    // The length comes from the output, so the input must hold at least as many bytes.
    std::memcpy(node.output->data, node.inputs[0]->data, node.output->bytes);
}

// Treats each tensor as outer blocks and writes one block from each input in turn. Joining 2x3 and
// 2x5 on axis 1 gives outer = 2 and inner = 1, so each pass writes 3 values, then 5, filling a 2x8
// output.
void RunConcatenation(Node& node) {
    const Shape& out = node.output->shape;
    const int rank = static_cast<int>(out.size());
    // A negative axis counts from the end: -1 with rank 4 is axis 3.
    const int axis = node.desc->params.axis < 0 ? node.desc->params.axis + rank
                                                : node.desc->params.axis;
    int64_t outer = 1, inner = 1;
    for (int d = 0; d < axis; ++d) outer *= out[d];
    for (int d = axis + 1; d < rank; ++d) inner *= out[d];
    auto [lo, hi] = ActivationRange(node.desc->params.activation);
    float* dst = node.output->Floats();
    for (int64_t o = 0; o < outer; ++o) {
        for (const Tensor* in : node.inputs) {
            const int64_t block = in->shape[axis] * inner;
            const float* src = in->Floats() + o * block;
            // Copied value by value rather than with memcpy because the fused activation clamps
            // here. With this argument order a NaN passes through unchanged.
            for (int64_t i = 0; i < block; ++i) dst[i] = std::min(std::max(src[i], lo), hi);
            dst += block;
        }
    }
}

// Fills the whole output with the pad value, then copies the input over it one innermost row at a
// time. The pads are (before, after) pairs per dimension; only the first of each is read, as the
// output shape already includes both.
void RunPad(Node& node) {
    const Tensor& in = *node.inputs[0];
    const std::vector<int32_t>& pads = node.inputs[1]->ints;
    const Shape& out = node.output->shape;
    const size_t rank = out.size();
    float* dst = node.output->Floats();
    // PADV2 may name the value to pad with; PAD pads with zero.
    const Tensor* value =
        node.kind == OpKind::PadV2 && node.inputs.size() > 2 ? node.inputs[2] : nullptr;
    std::fill(dst, dst + node.output->Elements(), value ? value->Floats()[0] : 0.0f);
    if (in.Elements() == 0) return;
    // A scalar has no last axis, and rank - 1 below would wrap around, so it is handled first.
    if (rank == 0) {
        dst[0] = in.Floats()[0];
        return;
    }
    std::vector<int64_t> outStrides(rank, 1);
    // Strides count elements, and the test-then-decrement loop stops correctly at 0 with an
    // unsigned index. A 4x5 output has strides {5, 1}.
    for (size_t d = rank - 1; d-- > 0;) outStrides[d] = outStrides[d + 1] * out[d + 1];
    const int64_t inner = in.shape[rank - 1];
    std::vector<int32_t> index(rank, 0);
    for (int64_t start = 0; start < in.Elements(); start += inner) {
        int64_t offset = 0;
        // For a 2x3 input with pads {1, 1, 2, 0} and a 4x5 output, the first row lands at 1 * 5 +
        // 2 = 7 and the second at 2 * 5 + 2 = 12.
        for (size_t d = 0; d < rank; ++d) offset += (index[d] + pads[2 * d]) * outStrides[d];
        std::memcpy(dst + offset, in.Floats() + start, sizeof(float) * inner);
        // Steps the index like an odometer, carrying to the left. The last axis is left out
        // because its whole row was just copied, so its index stays 0.
        for (size_t d = rank - 1; d-- > 0;) {
            if (++index[d] < in.shape[d]) break;
            index[d] = 0;
        }
    }
}

namespace {

// Source coordinate and the two neighbours for one output coordinate, as the format's
// reference implementation computes them.
struct Sample {
    // Not clamped, so it can lie outside the input; the blend weights are taken from it and the
    // clamped lower.
    float at;
    int32_t lower;
    int32_t upper;
};

// Doubling 2 pixels to 4 with half-pixel centres, output 1 maps to 1.5 * 0.5 - 0.5 = 0.25, between
// pixels 0 and 1. Output 0 maps to -0.25, where both neighbours become pixel 0.
Sample SourceOf(int32_t value, float scale, bool halfPixel, int32_t inSize) {
    float at = halfPixel ? (static_cast<float>(value) + 0.5f) * scale - 0.5f
                         : static_cast<float>(value) * scale;
    int32_t lower = std::max(static_cast<int32_t>(std::floor(at)), 0);
    int32_t upper = std::min(static_cast<int32_t>(std::ceil(at)), inSize - 1);
    return {at, lower, upper};
}

float ResizeScale(int32_t in, int32_t out, bool alignCorners) {
    // Aligned corners map the last output onto the last input: 3 to 5 gives 2 / 4 = 0.5, and
    // output 4 reads pixel 2. A single output uses the plain ratio, which avoids dividing by zero.
    if (alignCorners && out > 1) return static_cast<float>(in - 1) / static_cast<float>(out - 1);
    return static_cast<float>(in) / static_cast<float>(out);
}

}  // namespace

void RunResizeBilinear(Node& node) {
    const OpParams& p = node.desc->params;
    const Tensor& in = *node.inputs[0];
    const int32_t n = in.shape[0], h = in.shape[1], w = in.shape[2], c = in.shape[3];
    const int32_t oh = node.output->shape[1], ow = node.output->shape[2];
    const float sy = ResizeScale(h, oh, p.alignCorners);
    const float sx = ResizeScale(w, ow, p.alignCorners);
    // Columns map the same way in every row, so they are worked out once.
    std::vector<Sample> xs(static_cast<size_t>(ow));
    for (int32_t x = 0; x < ow; ++x) xs[x] = SourceOf(x, sx, p.halfPixelCenters, w);
    const float* src = in.Floats();
    float* dst = node.output->Floats();
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t y = 0; y < oh; ++y) {
            const Sample sy0 = SourceOf(y, sy, p.halfPixelCenters, h);
            // Can be negative or belong to a clamped edge. That is harmless, because both rows are
            // then the same one and the weights still add up to 1.
            const float dy = sy0.at - static_cast<float>(sy0.lower);
            // The cast to size_t comes first so that the whole offset is computed in the wider
            // type.
            const float* r0 = src + (static_cast<size_t>(b) * h + sy0.lower) * w * c;
            const float* r1 = src + (static_cast<size_t>(b) * h + sy0.upper) * w * c;
            for (int32_t x = 0; x < ow; ++x) {
                const Sample& s = xs[x];
                const float dx = s.at - static_cast<float>(s.lower);
                const float* p00 = r0 + static_cast<size_t>(s.lower) * c;
                const float* p01 = r0 + static_cast<size_t>(s.upper) * c;
                const float* p10 = r1 + static_cast<size_t>(s.lower) * c;
                const float* p11 = r1 + static_cast<size_t>(s.upper) * c;
                for (int32_t k = 0; k < c; ++k) {
                    *dst++ = p00[k] * (1 - dy) * (1 - dx) + p10[k] * dy * (1 - dx) +
                             p01[k] * (1 - dy) * dx + p11[k] * dy * dx;
                }
            }
        }
    }
}

namespace {

// The source row or column of one output coordinate for nearest-neighbour resizing, as the
// format's reference implementation rounds it.
int32_t Nearest(int32_t value, int32_t inSize, int32_t outSize, bool alignCorners,
                bool halfPixel) {
    // Reducing 4 to 2 gives scale 2, so outputs 0 and 1 read pixels 0 and 2, or 1 and 3 with
    // half-pixel centres.
    const float scale = ResizeScale(inSize, outSize, alignCorners);
    // Unlike the bilinear case, no 0.5 is subtracted afterwards: rounding down already picks the
    // pixel that contains the point.
    const float offset = halfPixel ? 0.5f : 0.0f;
    const float at = (static_cast<float>(value) + offset) * scale;
    int32_t source = static_cast<int32_t>(alignCorners ? std::round(at) : std::floor(at));
    // Needed when both options are set: for 3 to 3, output 2 gives 2.5, which rounds to 3, one
    // past the last pixel.
    source = std::min(source, inSize - 1);
    return std::max(source, 0);
}

}  // namespace

void RunResizeNearest(Node& node) {
    const OpParams& p = node.desc->params;
    const Tensor& in = *node.inputs[0];
    const int32_t n = in.shape[0], h = in.shape[1], w = in.shape[2], c = in.shape[3];
    const int32_t oh = node.output->shape[1], ow = node.output->shape[2];
    std::vector<int32_t> xs(static_cast<size_t>(ow));
    for (int32_t x = 0; x < ow; ++x) xs[x] = Nearest(x, w, ow, p.alignCorners, p.halfPixelCenters);
    float* dst = node.output->Floats();
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t y = 0; y < oh; ++y) {
            const int32_t sy = Nearest(y, h, oh, p.alignCorners, p.halfPixelCenters);
            const float* row = in.Floats() + (static_cast<size_t>(b) * h + sy) * w * c;
            for (int32_t x = 0; x < ow; ++x) {
                // A pixel's channels lie next to each other, so one copy moves them all.
                std::memcpy(dst, row + static_cast<size_t>(xs[x]) * c, sizeof(float) * c);
                dst += c;
            }
        }
    }
}

// Accumulates each window per channel, clipped to the input, so padding is never read. With filter
// 3, stride 2 and 1 row of padding, the first window covers rows 0 and 1 only.
void RunPool(Node& node) {
    const OpParams& p = node.desc->params;
    const Tensor& in = *node.inputs[0];
    const int32_t n = in.shape[0], h = in.shape[1], w = in.shape[2], c = in.shape[3];
    const int32_t oh = node.output->shape[1], ow = node.output->shape[2];
    const int32_t padTop = PaddingBefore(p.padding, h, oh, p.strideH, p.filterH, 1);
    const int32_t padLeft = PaddingBefore(p.padding, w, ow, p.strideW, p.filterW, 1);
    const bool isMax = node.kind == OpKind::MaxPool2D;
    auto [lo, hi] = ActivationRange(p.activation);
    std::vector<float> acc(static_cast<size_t>(c));
    float* dst = node.output->Floats();
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t oy = 0; oy < oh; ++oy) {
            const int32_t y0 = std::max(oy * p.strideH - padTop, 0);
            const int32_t y1 = std::min(oy * p.strideH - padTop + p.filterH, h);
            for (int32_t ox = 0; ox < ow; ++ox) {
                const int32_t x0 = std::max(ox * p.strideW - padLeft, 0);
                const int32_t x1 = std::min(ox * p.strideW - padLeft + p.filterW, w);
                // The accumulator is shared by all windows and must be reset. Starting the maximum
                // at minus infinity lets windows of only negative values keep their true maximum.
                std::fill(acc.begin(), acc.end(), isMax ? -INFINITY : 0.0f);
                for (int32_t y = y0; y < y1; ++y) {
                    for (int32_t x = x0; x < x1; ++x) {
                        const float* px = in.Floats() + ((static_cast<size_t>(b) * h + y) * w + x) * c;
                        if (isMax) {
                            for (int32_t k = 0; k < c; ++k) acc[k] = std::max(acc[k], px[k]);
                        } else {
                            for (int32_t k = 0; k < c; ++k) acc[k] += px[k];
                        }
                    }
                }
                // The average divides by the pixels really covered: a 3x3 window clipped to 2x2
                // divides by 4, not 9. The lower bound of 1 prevents a division by zero for an
                // empty window.
                const float count = static_cast<float>(std::max((y1 - y0) * (x1 - x0), 1));
                for (int32_t k = 0; k < c; ++k) {
                    // The activation clamp applies to the finished value, not to the single
                    // pixels.
                    const float v = isMax ? acc[k] : acc[k] / count;
                    *dst++ = std::min(std::max(v, lo), hi);
                }
            }
        }
    }
}

}  // namespace TfLiteHost
