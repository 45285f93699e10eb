// TRANSPOSE_CONV and the custom transposed convolution with bias: every input pixel scatters
// its window of weights into the output; targets outside the output (the padding) are skipped.

#include <algorithm>
#include <cstring>

#include "platform/tflite/Kernels.h"

namespace TfLiteHost {

void RunTransposeConv(Node& node) {
    const bool custom = node.kind == OpKind::ConvTransposeBias;
    // The built-in operator takes {output shape, weights, input, optional bias}, the custom one
    // {input, weights, bias}. The weights are second in both.
    const Tensor& x = *node.inputs[custom ? 0 : 2];
    const Tensor& w = *node.inputs[1];
    const Tensor* bias = custom ? node.inputs[2]
                                : (node.inputs.size() > 3 ? node.inputs[3] : nullptr);
    const OpParams& p = node.desc->params;
    Tensor& out = *node.output;
    const int32_t n = x.shape[0], h = x.shape[1], wd = x.shape[2], ic = x.shape[3];
    const int32_t oc = w.shape[0], kh = w.shape[1], kw = w.shape[2];
    const int32_t oh = out.shape[1], ow = out.shape[2];
    // The padding a convolution from the output back to the input would use.
    const int32_t padTop = PaddingBefore(p.padding, oh, h, p.strideH, kh, 1);
    const int32_t padLeft = PaddingBefore(p.padding, ow, wd, p.strideW, kw, 1);
    float* dst = out.Floats();
    const size_t pixels = static_cast<size_t>(n) * oh * ow;
    // The scatter below only adds, so the output must start from the bias or zero. Pixels that no
    // window reaches, as when the stride exceeds the kernel, keep this value.
    for (size_t i = 0; i < pixels; ++i) {
        float* px = dst + i * oc;
        if (bias) {
            std::memcpy(px, bias->Floats(), sizeof(float) * oc);
        } else {
            std::fill(px, px + oc, 0.0f);
        }
    }
    const float* src = x.Floats();
    const float* weights = w.Floats();
    for (int32_t b = 0; b < n; ++b) {
        for (int32_t iy = 0; iy < h; ++iy) {
            for (int32_t ix = 0; ix < wd; ++ix) {
                const float* in = src + ((static_cast<size_t>(b) * h + iy) * wd + ix) * ic;
                for (int32_t ky = 0; ky < kh; ++ky) {
                    // Computed in 64 bits so that row times stride cannot overflow. With stride 2
                    // and padTop 1, iy 0 and ky 0 give row -1, which is skipped, while iy 1 gives
                    // row 1.
                    const int64_t oy = int64_t{iy} * p.strideH + ky - padTop;
                    if (oy < 0 || oy >= oh) continue;
                    for (int32_t kx = 0; kx < kw; ++kx) {
                        const int64_t ox = int64_t{ix} * p.strideW + kx - padLeft;
                        if (ox < 0 || ox >= ow) continue;
                        float* o = dst + ((static_cast<size_t>(b) * oh + oy) * ow + ox) * oc;
                        for (int32_t c = 0; c < oc; ++c) {
                            const float* wt =
                                weights + ((static_cast<size_t>(c) * kh + ky) * kw + kx) * ic;
                            float sum = 0.0f;
                            for (int32_t k = 0; k < ic; ++k) sum += in[k] * wt[k];
                            // Windows overlap when the kernel is larger than the stride, so
                            // several input pixels add to the same output value.
                            o[c] += sum;
                        }
                    }
                }
            }
        }
    }
    // Clamping has to wait until the whole scatter is done: limiting partial sums would change the
    // result, for example when a negative sum is later raised by a positive term.
    auto [lo, hi] = ActivationRange(p.activation);
    const size_t total = pixels * oc;
    for (size_t i = 0; i < total; ++i) dst[i] = std::min(std::max(dst[i], lo), hi);
}

}  // namespace TfLiteHost
