// The nwrapper entry points: handles are checked against the set of live contexts, so a stale
// or made-up handle gives NWRAP_STATUS_ILLEGAL_CONTEXT instead of a crash. No exception leaves
// an entry point.

#include "platform/zorvik/Nwrapper.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/zorvik/NwrapperContext.h"

namespace {

using Zorvik::NwrapperContext;

// Guards the map of contexts, not the contexts themselves: their work runs without this lock, so a
// long Forward on one handle does not hold up calls on another.
std::mutex g_mutex;
std::unordered_map<void*, std::unique_ptr<NwrapperContext>>& Contexts() {
    // Allocated once and never deleted, so the map is still there for calls made while static
    // objects are being destroyed at exit.
    static auto* contexts = new std::unordered_map<void*, std::unique_ptr<NwrapperContext>>();
    return *contexts;
}

// The live context of a handle, or null. A context is used by one thread at a time, so it is
// safe to use after the lock is released.
NwrapperContext* Find(void* handle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The handle is only compared as a key and not dereferenced, so any pointer value, null
    // included, can be looked up.
    auto it = Contexts().find(handle);
    return it == Contexts().end() ? nullptr : it->second.get();
}

template <typename F>
int32_t Guard(F f) {
    // Callers use a C interface and cannot catch exceptions. Those derived from std::exception,
    // such as std::bad_alloc, become NWRAP_STATUS_FAILURE.
    try {
        return f();
    } catch (const std::exception&) {
        return NWRAP_STATUS_FAILURE;
    }
}

template <typename F>
int32_t WithContext(void* handle, F f) {
    // The handle is looked up before `f` sees any argument, so a dead handle is reported ahead of
    // a null pointer or a bad index.
    return Guard([&]() -> int32_t {
        NwrapperContext* ctx = Find(handle);
        if (!ctx) return NWRAP_STATUS_ILLEGAL_CONTEXT;
        return f(*ctx);
    });
}

int32_t LayerNum(void* handle, bool input, int32_t* out) {
    return WithContext(handle, [&](NwrapperContext& ctx) -> int32_t {
        if (!out) return NWRAP_STATUS_NULL_REFERENCE;
        *out = ctx.LayerNum(input);
        return NWRAP_STATUS_SUCCESS;
    });
}

// Runs f(tensor) for a layer that exists, with a non-null out-parameter.
template <typename Out, typename F>
int32_t WithLayer(void* handle, bool input, int32_t index, Out* out, F f) {
    return WithContext(handle, [&](NwrapperContext& ctx) -> int32_t {
        // The checks run in a fixed order: context, layer index, then out-pointer. The functions
        // below can therefore write through `out` without testing it again.
        const TfLiteTensor* t = ctx.Layer(input, index);
        if (!t) return NWRAP_STATUS_INDEX_OUT_OF_RANGE;
        if (!out) return NWRAP_STATUS_NULL_REFERENCE;
        return f(t);
    });
}

int32_t LayerName(void* handle, bool input, int32_t index, char* name) {
    return WithLayer(handle, input, index, name, [&](const TfLiteTensor* t) {
        const char* text = TfLiteTensorName(t);
        // No buffer size is passed, so the caller must provide NWRAP_NAME_CAPACITY bytes. Longer
        // names are cut to leave room for the terminator, and a tensor without a name gives an
        // empty string.
        size_t n = text ? std::min<size_t>(std::strlen(text), NWRAP_NAME_CAPACITY - 1) : 0;
        if (n) std::memcpy(name, text, n);
        name[n] = '\0';
        return NWRAP_STATUS_SUCCESS;
    });
}

int32_t DataArrayNum(void* handle, bool input, int32_t index, int32_t* out) {
    // Counts floats, not bytes, over the whole tensor: a shape of {1, 6, 6, 3} has 432 bytes and
    // gives 108.
    return WithLayer(handle, input, index, out, [&](const TfLiteTensor* t) {
        *out = static_cast<int32_t>(TfLiteTensorByteSize(t) / sizeof(float));
        return NWRAP_STATUS_SUCCESS;
    });
}

int32_t DimensionNum(void* handle, bool input, int32_t index, int32_t* out) {
    return WithLayer(handle, input, index, out, [&](const TfLiteTensor* t) {
        *out = TfLiteTensorNumDims(t);
        return NWRAP_STATUS_SUCCESS;
    });
}

int32_t ShapeData(void* handle, bool input, int32_t index, int32_t dim, int32_t* out) {
    return WithLayer(handle, input, index, out, [&](const TfLiteTensor* t) -> int32_t {
        // A bad dimension gives the same status as a bad layer index, so the caller cannot tell
        // the two apart by the code.
        if (dim < 0 || dim >= TfLiteTensorNumDims(t)) return NWRAP_STATUS_INDEX_OUT_OF_RANGE;
        *out = TfLiteTensorDim(t, dim);
        return NWRAP_STATUS_SUCCESS;
    });
}

}  // namespace

extern "C" {

int32_t CreateContext(void** handle, const char* modelPath, int32_t execMode) {
    return Guard([&]() -> int32_t {
        if (!handle || !modelPath) return NWRAP_STATUS_NULL_REFERENCE;
        *handle = nullptr;
        // The handle was cleared just above, so a failure from here on leaves the caller with null
        // and not with an old value.
        if (execMode < NWRAP_EXEC_MODE_CPU || execMode > NWRAP_EXEC_MODE_LAST) {
            return NWRAP_STATUS_ILLEGAL_ARGUMENT;
        }
        // A mode inside the known range but other than CPU is a valid request that this host
        // cannot serve, hence a different status from a number outside the range.
        if (execMode != NWRAP_EXEC_MODE_CPU) return NWRAP_STATUS_EXECUTOR_NOT_FOUND;
        int32_t status = NWRAP_STATUS_FAILURE;
        // Opening happens before the lock is taken, so loading a model does not block other
        // handles. `status` starts as a failure and is returned if no context comes back.
        std::unique_ptr<NwrapperContext> ctx = NwrapperContext::Open(modelPath, status);
        if (!ctx) return status;
        // Taken before the move, which empties `ctx`. Moving the unique_ptr does not move the
        // context, so its address stays valid as the key.
        void* key = ctx.get();
        std::lock_guard<std::mutex> lock(g_mutex);
        Contexts().emplace(key, std::move(ctx));
        *handle = key;
        return NWRAP_STATUS_SUCCESS;
    });
}

int32_t FreeContext(void* handle) {
    return Guard([&]() -> int32_t {
        // Declared outside the locked block so that the context is destroyed after the mutex is
        // released. Its entry is erased under the lock, so freeing the same handle again finds
        // nothing and gives NWRAP_STATUS_ILLEGAL_CONTEXT.
        std::unique_ptr<NwrapperContext> ctx;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            auto it = Contexts().find(handle);
            if (it == Contexts().end()) return NWRAP_STATUS_ILLEGAL_CONTEXT;
            ctx = std::move(it->second);
            Contexts().erase(it);
        }
        return NWRAP_STATUS_SUCCESS;
    });
}

int32_t GetBatchSize(void* handle, int32_t* batchSize) {
    return WithContext(handle, [&](NwrapperContext& ctx) -> int32_t {
        if (!batchSize) return NWRAP_STATUS_NULL_REFERENCE;
        *batchSize = ctx.BatchSize();
        return NWRAP_STATUS_SUCCESS;
    });
}

int32_t GetInputLayerNum(void* handle, int32_t* n) { return LayerNum(handle, true, n); }
int32_t GetOutputLayerNum(void* handle, int32_t* n) { return LayerNum(handle, false, n); }

int32_t GetInputLayerName(void* handle, int32_t i, char* name) {
    return LayerName(handle, true, i, name);
}
int32_t GetOutputLayerName(void* handle, int32_t i, char* name) {
    return LayerName(handle, false, i, name);
}

int32_t GetInputDataArrayNum(void* handle, int32_t i, int32_t* n) {
    return DataArrayNum(handle, true, i, n);
}
int32_t GetOutputDataArrayNum(void* handle, int32_t i, int32_t* n) {
    return DataArrayNum(handle, false, i, n);
}

int32_t GetInputDimensionNum(void* handle, int32_t i, int32_t* n) {
    return DimensionNum(handle, true, i, n);
}
int32_t GetOutputDimensionNum(void* handle, int32_t i, int32_t* n) {
    return DimensionNum(handle, false, i, n);
}

int32_t GetInputShapeData(void* handle, int32_t i, int32_t d, int32_t* v) {
    return ShapeData(handle, true, i, d, v);
}
int32_t GetOutputShapeData(void* handle, int32_t i, int32_t d, int32_t* v) {
    return ShapeData(handle, false, i, d, v);
}

int32_t SetForwardData(void* handle, int32_t layerIndex, int32_t batchIndex, int32_t dataSize,
                       const float* data) {
    return WithContext(handle, [&](NwrapperContext& ctx) {
        // Indices, size and pointer are handed on unchecked, so the status for a bad one is
        // decided by the context, as it is in GetResultData.
        return ctx.SetData(layerIndex, batchIndex, dataSize, data);
    });
}

int32_t GetResultData(void* handle, int32_t layerIndex, int32_t batchIndex, int32_t dataSize,
                      float* data) {
    return WithContext(handle, [&](NwrapperContext& ctx) {
        return ctx.GetData(layerIndex, batchIndex, dataSize, data);
    });
}

int32_t Forward(void* handle) {
    return WithContext(handle, [](NwrapperContext& ctx) { return ctx.Forward(); });
}

}  // extern "C"
