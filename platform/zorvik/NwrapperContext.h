#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tflite/TfLiteCApi.h"

namespace Zorvik {

// One network context of the nwrapper library: a model run through the TensorFlow Lite C API
// with its tensors allocated once. Methods return NWRAP_STATUS_* codes.
class NwrapperContext {
public:
    // Loads `path`; on failure returns null and sets `status`.
    static std::unique_ptr<NwrapperContext> Open(const char* path, int32_t& status);
    ~NwrapperContext();
    NwrapperContext(const NwrapperContext&) = delete;
    NwrapperContext& operator=(const NwrapperContext&) = delete;

    int32_t BatchSize() const;
    int32_t LayerNum(bool input) const;
    // Null for an index out of range.
    const TfLiteTensor* Layer(bool input, int32_t index) const;

    int32_t SetData(int32_t layer, int32_t batch, int32_t size, const float* data);
    int32_t GetData(int32_t layer, int32_t batch, int32_t size, float* data) const;
    int32_t Forward();

private:
    NwrapperContext() = default;
    // The checks SetData and GetData share; on success sets the element offset.
    int32_t Locate(bool input, int32_t layer, int32_t batch, int32_t size, const void* data,
                   size_t& offset) const;

    TfLiteModel* model_ = nullptr;
    TfLiteInterpreter* interpreter_ = nullptr;
};

}  // namespace Zorvik
