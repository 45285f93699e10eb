#pragma once

// The interpreter's hot loops, built twice: for the host's vector unit (AVX2 with FMA) and for
// any x86-64 or other CPU. SimdKernels::Get() picks the build the running CPU supports
// (KVAR_TFLITE_KERNELS=generic in the environment forces the portable one).

#include <cstddef>
#include <cstdint>

namespace TfLiteHost {

// One row of a convolution over an input already padded so that every window lies inside it.
struct ConvRowArgs {
    const float* input;     // first input row this output row reads (padded layout)
    int32_t inWidth;        // width of the padded input
    int32_t inChannels;
    float* output;          // the output row
    int32_t outWidth;
    int32_t outChannels;
    const float* weights;   // packed [outChannels / 8 rounded up][kh][kw][inChannels][8]
    const float* bias;      // outChannels rounded up to 8 values
    int32_t kernelH, kernelW, strideW, dilationH, dilationW;
    float lo, hi;           // fused activation bounds
};

// One row of a depthwise convolution (same padded layout; channel multiplier 1 or more).
struct DepthwiseRowArgs {
    const float* input;
    int32_t inWidth;
    int32_t inChannels;
    float* output;
    int32_t outWidth;
    int32_t outChannels;    // inChannels * multiplier
    int32_t multiplier;
    const float* weights;   // [kh][kw][outChannels], as stored in the file
    const float* bias;      // outChannels values
    int32_t kernelH, kernelW, strideW, dilationH, dilationW;
    float lo, hi;
};

// Rows of a fully connected layer: out[r][u] = bias[u] + sum_k in[r][k] * w[u][k].
struct DenseArgs {
    const float* input;     // rows x depth
    int32_t rows;
    int32_t depth;
    const float* weights;   // packed [depth][units rounded up to 8]
    const float* bias;      // units rounded up to 8 values
    int32_t units;
    float* output;          // rows x units
    float lo, hi;
};

struct SimdKernels {
    void (*convRow)(const ConvRowArgs& args);
    void (*depthwiseRow)(const DepthwiseRowArgs& args);
    void (*dense)(const DenseArgs& args);
    void (*logistic)(const float* in, float* out, size_t count);
    void (*tanh)(const float* in, float* out, size_t count);
    const char* name;

    static const SimdKernels& Get();
};

}  // namespace TfLiteHost
