#pragma once

// The operators' kernels. PrepareNode runs after the node's output shape is set and its tensors
// are allocated (again after every resize); RunNode computes the output from the inputs.

#include <string>
#include <utility>

#include "platform/tflite/Node.h"
#include "platform/tflite/SimdKernels.h"
#include "platform/tflite/ThreadPool.h"

namespace TfLiteHost {

// Error text, empty when the node can run.
std::string PrepareNode(Node& node);
void RunNode(Node& node, ThreadPool& pool, const SimdKernels& simd);

// Bounds of a fused activation (RELU: 0 .. +inf, ...).
std::pair<float, float> ActivationRange(Activation activation);

// Kernel families, each in its own source file.
std::string PrepareConv(Node& node);
void RunConv(Node& node, ThreadPool& pool, const SimdKernels& simd);
std::string PrepareDepthwise(Node& node);
void RunDepthwise(Node& node, ThreadPool& pool, const SimdKernels& simd);
std::string PrepareDense(Node& node);
void RunDense(Node& node, ThreadPool& pool, const SimdKernels& simd);

void RunTransposeConv(Node& node);

void RunBinary(Node& node);
void RunActivation(Node& node, const SimdKernels& simd);
void RunSoftmax(Node& node);
void RunLogSoftmax(Node& node);
void RunL2Normalization(Node& node);
void RunReduce(Node& node);

void RunReshape(Node& node);
void RunConcatenation(Node& node);
void RunPad(Node& node);
void RunResizeBilinear(Node& node);
void RunResizeNearest(Node& node);
void RunPool(Node& node);

void RunDepthToSpace(Node& node);
void RunGather(Node& node);
void RunTranspose(Node& node);
void RunStridedSlice(Node& node);
void RunSlice(Node& node);
void RunSplit(Node& node);
void RunSpaceToDepth(Node& node);
void RunTile(Node& node);
void RunPack(Node& node);
void RunUnpack(Node& node);

}  // namespace TfLiteHost
