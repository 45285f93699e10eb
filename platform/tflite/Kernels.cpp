#include "platform/tflite/Kernels.h"

namespace TfLiteHost {

std::string PrepareNode(Node& node) {
    switch (node.kind) {
        case OpKind::Conv2D: return PrepareConv(node);
        case OpKind::DepthwiseConv2D: return PrepareDepthwise(node);
        case OpKind::FullyConnected: return PrepareDense(node);
        default: return {};
    }
}

void RunNode(Node& node, ThreadPool& pool, const SimdKernels& simd) {
    switch (node.kind) {
        case OpKind::Conv2D: RunConv(node, pool, simd); break;
        case OpKind::DepthwiseConv2D: RunDepthwise(node, pool, simd); break;
        case OpKind::FullyConnected: RunDense(node, pool, simd); break;
        case OpKind::Add:
        case OpKind::Mul: RunBinary(node); break;
        case OpKind::Relu:
        case OpKind::Relu6:
        case OpKind::Logistic:
        case OpKind::Tanh: RunActivation(node, simd); break;
        case OpKind::Softmax: RunSoftmax(node); break;
        case OpKind::Reshape: RunReshape(node); break;
        case OpKind::Concatenation: RunConcatenation(node); break;
        case OpKind::Pad: RunPad(node); break;
        case OpKind::ResizeBilinear: RunResizeBilinear(node); break;
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D: RunPool(node); break;
    }
}

}  // namespace TfLiteHost
