/*
 * Routes a node to the kernel for its operator kind, once to prepare it and once per run to
 * compute it. Several kinds share one kernel, which gets the whole node and can tell them apart by
 * its kind. The thread pool goes only to the convolution, depthwise and dense kernels, and the
 * SIMD table to those and the activations; the rest receive just the node.
 */
#include "platform/tflite/Kernels.h"

namespace TfLiteHost {

std::string PrepareNode(Node& node) {
    switch (node.kind) {
        case OpKind::Conv2D: return PrepareConv(node);
        case OpKind::DepthwiseConv2D: return PrepareDepthwise(node);
        case OpKind::FullyConnected: return PrepareDense(node);
        // Kinds without a preparation step return the empty text, which the caller reads as
        // success.
        default: return {};
    }
}

void RunNode(Node& node, ThreadPool& pool, const SimdKernels& simd) {
    // There is no default case: a kind that is missing here would run nothing and leave its output
    // as it was.
    switch (node.kind) {
        case OpKind::Conv2D: RunConv(node, pool, simd); break;
        case OpKind::DepthwiseConv2D: RunDepthwise(node, pool, simd); break;
        case OpKind::FullyConnected: RunDense(node, pool, simd); break;
        case OpKind::TransposeConv:
        case OpKind::ConvTransposeBias: RunTransposeConv(node); break;
        case OpKind::Add:
        case OpKind::Mul:
        case OpKind::Sub:
        case OpKind::Div:
        case OpKind::SquaredDifference:
        case OpKind::Maximum:
        case OpKind::Minimum:
        // Grouped with the binary operators because its slopes arrive as a second input tensor,
        // while LeakyRelu takes a single slope from its options.
        case OpKind::Prelu:
        case OpKind::Pow: RunBinary(node); break;
        case OpKind::Relu:
        case OpKind::Relu6:
        case OpKind::Logistic:
        case OpKind::Tanh:
        case OpKind::Exp:
        case OpKind::Neg:
        case OpKind::Sqrt:
        case OpKind::Rsqrt:
        case OpKind::Abs:
        case OpKind::HardSwish:
        case OpKind::LeakyRelu:
        case OpKind::Floor:
        case OpKind::Log:
        case OpKind::Square:
        case OpKind::Gelu: RunActivation(node, simd); break;
        case OpKind::Softmax: RunSoftmax(node); break;
        case OpKind::LogSoftmax: RunLogSoftmax(node); break;
        case OpKind::L2Normalization: RunL2Normalization(node); break;
        case OpKind::Mean:
        case OpKind::Sum:
        case OpKind::ReduceMax: RunReduce(node); break;
        // These three change only the shape, not the order of the elements, so one copy serves
        // them all.
        case OpKind::Reshape:
        case OpKind::Squeeze:
        case OpKind::ExpandDims: RunReshape(node); break;
        case OpKind::Concatenation: RunConcatenation(node); break;
        case OpKind::Pad:
        case OpKind::PadV2: RunPad(node); break;
        case OpKind::ResizeBilinear: RunResizeBilinear(node); break;
        case OpKind::ResizeNearestNeighbor: RunResizeNearest(node); break;
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D: RunPool(node); break;
        case OpKind::DepthToSpace: RunDepthToSpace(node); break;
        case OpKind::Gather: RunGather(node); break;
        case OpKind::Transpose: RunTranspose(node); break;
        case OpKind::StridedSlice: RunStridedSlice(node); break;
        case OpKind::Slice: RunSlice(node); break;
        case OpKind::Split: RunSplit(node); break;
        case OpKind::SpaceToDepth: RunSpaceToDepth(node); break;
        case OpKind::Tile: RunTile(node); break;
        case OpKind::Pack: RunPack(node); break;
        case OpKind::Unpack: RunUnpack(node); break;
        // Interpreter::Build never adds these kinds to its node list, so nothing is left to do for
        // them.
        case OpKind::Dequantize:
        case OpKind::Densify: break;  // folded into constants at load
    }
}

}  // namespace TfLiteHost
