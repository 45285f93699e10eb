/*
 * Loads one model and runs it through the TensorFlow Lite C API. Open builds the model, then its
 * interpreter, then allocates the tensors; after that SetData fills inputs, Forward invokes the
 * interpreter and GetData reads outputs. Both copies pass through Locate, which turns a layer and
 * a batch index into a float offset within that layer's tensor. The batch size is taken from the
 * first input layer, for output layers as well.
 */
#include "platform/zorvik/NwrapperContext.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/zorvik/Nwrapper.h"

namespace Zorvik {

std::unique_ptr<NwrapperContext> NwrapperContext::Open(const char* path, int32_t& status) {
    struct stat st {};
    // A directory or a device is reported as not found too. A symbolic link is followed, so one
    // that leads to a regular file passes.
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = NWRAP_STATUS_FILE_NOT_FOUND;
        return nullptr;
    }
    // The context owns each handle as soon as it is stored, so an early return below releases what
    // was created up to then through the destructor.
    std::unique_ptr<NwrapperContext> ctx(new NwrapperContext());
    ctx->model_ = TfLiteModelCreateFromFile(path);
    if (!ctx->model_) {
        status = NWRAP_STATUS_ILLEGAL_NETWORK;
        return nullptr;
    }
    ctx->interpreter_ = TfLiteInterpreterCreate(ctx->model_, nullptr);
    if (!ctx->interpreter_) {
        status = NWRAP_STATUS_NOT_SUPPORTED;
        return nullptr;
    }
    if (TfLiteInterpreterAllocateTensors(ctx->interpreter_) != kTfLiteOk) {
        status = NWRAP_STATUS_ILLEGAL_NETWORK;
        return nullptr;
    }
    status = NWRAP_STATUS_SUCCESS;
    return ctx;
}

NwrapperContext::~NwrapperContext() {
    TfLiteInterpreterDelete(interpreter_);
    TfLiteModelDelete(model_);
}

int32_t NwrapperContext::BatchSize() const {
    const TfLiteTensor* first = Layer(true, 0);
    if (!first || TfLiteTensorNumDims(first) == 0) return 1;
    return TfLiteTensorDim(first, 0);
}

int32_t NwrapperContext::LayerNum(bool input) const {
    return input ? TfLiteInterpreterGetInputTensorCount(interpreter_)
                 : TfLiteInterpreterGetOutputTensorCount(interpreter_);
}

const TfLiteTensor* NwrapperContext::Layer(bool input, int32_t index) const {
    if (index < 0 || index >= LayerNum(input)) return nullptr;
    return input ? TfLiteInterpreterGetInputTensor(interpreter_, index)
                 : TfLiteInterpreterGetOutputTensor(interpreter_, index);
}

int32_t NwrapperContext::Locate(bool input, int32_t layer, int32_t batch, int32_t size,
                                const void* data, size_t& offset) const {
    const TfLiteTensor* t = Layer(input, layer);
    if (!t) return NWRAP_STATUS_INDEX_OUT_OF_RANGE;
    const int32_t batches = BatchSize();
    // With a batch size of 0 every index is refused here, which also keeps the division below from
    // dividing by zero.
    if (batch < 0 || batch >= batches) return NWRAP_STATUS_INDEX_OUT_OF_RANGE;
    if (size < 0) return NWRAP_STATUS_ILLEGAL_ARGUMENT;
    if (!data) return NWRAP_STATUS_NULL_REFERENCE;
    // Counted in floats, not bytes: a 4x10 tensor has 160 bytes, so whole is 40, one is 10, and
    // batch 2 starts at element 20.
    const size_t whole = TfLiteTensorByteSize(t) / sizeof(float);
    const size_t one = whole / static_cast<size_t>(batches);
    if (static_cast<size_t>(size) != one) return NWRAP_STATUS_BUFFER_SIZE_UNMATCH;
    offset = one * static_cast<size_t>(batch);
    return NWRAP_STATUS_SUCCESS;
}

int32_t NwrapperContext::SetData(int32_t layer, int32_t batch, int32_t size, const float* data) {
    size_t offset = 0;
    if (int32_t s = Locate(true, layer, batch, size, data, offset); s != NWRAP_STATUS_SUCCESS) {
        return s;
    }
    // Locate lets size 0 through only when a batch element holds no floats, and it still wants a
    // non-null data pointer.
    if (size == 0) return NWRAP_STATUS_SUCCESS;
    auto* dst = static_cast<float*>(TfLiteTensorData(Layer(true, layer)));
    std::memcpy(dst + offset, data, sizeof(float) * static_cast<size_t>(size));
    return NWRAP_STATUS_SUCCESS;
}

int32_t NwrapperContext::GetData(int32_t layer, int32_t batch, int32_t size, float* data) const {
    size_t offset = 0;
    if (int32_t s = Locate(false, layer, batch, size, data, offset); s != NWRAP_STATUS_SUCCESS) {
        return s;
    }
    if (size == 0) return NWRAP_STATUS_SUCCESS;
    const auto* src = static_cast<const float*>(TfLiteTensorData(Layer(false, layer)));
    std::memcpy(data, src + offset, sizeof(float) * static_cast<size_t>(size));
    return NWRAP_STATUS_SUCCESS;
}

int32_t NwrapperContext::Forward() {
    return TfLiteInterpreterInvoke(interpreter_) == kTfLiteOk ? NWRAP_STATUS_SUCCESS
                                                              : NWRAP_STATUS_FAILURE;
}

}  // namespace Zorvik
