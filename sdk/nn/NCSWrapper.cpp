#include "sdk/nn/NCSWrapper.h"

#include <cinttypes>
#include <cstdio>

#include "sdk/nn/NCSWrapPrint.h"

namespace Zorvik {
namespace {

using CreateContextFn = int32_t (*)(void**, const char*, int32_t);
using HandleFn = int32_t (*)(void*);
using CountFn = int32_t (*)(void*, int32_t*);
using NameFn = int32_t (*)(void*, int32_t, char*);
using LayerCountFn = int32_t (*)(void*, int32_t, int32_t*);
using ShapeFn = int32_t (*)(void*, int32_t, int32_t, int32_t*);
using SetDataFn = int32_t (*)(void*, int32_t, int32_t, int32_t, const float*);
using GetDataFn = int32_t (*)(void*, int32_t, int32_t, int32_t, float*);

const char* Prefix(int32_t err) {
    switch (err) {
        case NCSWRAP_FAILURE: return "Failed some reason:   ";
        case NCSWRAP_ERROR_FILE_NOT_FOUND: return "File not found:   ";
        case NCSWRAP_ERROR_EXECUTOR_NOT_FOUND: return "Executor not found:   ";
        case NCSWRAP_ERROR_ILLEGAL_NETWORK: return "Illegal network:  ";
        case NCSWRAP_ERROR_ILLEGAL_CONTEXT: return "Illegal context:  ";
        case NCSWRAP_ERROR_ILLEGAL_ARGUMENT: return "Illegal argument: ";
        case NCSWRAP_ERROR_INDEX_OUT_OF_RANGE: return "Index out of range:   ";
        case NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH: return "Buffer size unmatch to Network:   ";
        case NCSWRAP_ERROR_NULL_REFERENCE: return "Detect NULL reference:    ";
        case NCSWRAP_ERROR_INVALID_OPERATION: return "Invalid operation:    ";
        case NCSWRAP_ERROR_NOT_SUPPORTED: return "Not supported:    ";
        default: return nullptr;
    }
}

const char* LevelTag(int32_t level) {
    switch (level) {
        case NCSWrapper::NCSWRAP_LOG_ERROR: return "Error:   ";
        case NCSWrapper::NCSWRAP_LOG_WARNING: return "Warning: ";
        case NCSWrapper::NCSWRAP_LOG_INFO: return "Info:    ";
        case NCSWrapper::NCSWRAP_LOG_VERBOSE: return "Verbose: ";
        case NCSWrapper::NCSWRAP_LOG_DEBUG: return "Debug:   ";
        default: return "";
    }
}

}  // namespace

NCSWrapper::NCSWrapper() : NCSWrapper(NativeLibrary::Named(NWRAP_MODULE_NAME)) {}

NCSWrapper::NCSWrapper(std::shared_ptr<NativeLibrary> library) : library_(std::move(library)) {}

NCSWrapper::~NCSWrapper() {
    try {
        FreeContext();
    } catch (const std::exception&) {
        // Already written to standard error by CreateException; a destructor cannot report more.
    }
}

std::string NCSWrapper::Format(std::string_view fmt, const std::vector<std::string>& values) {
    std::string out(fmt);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (size_t at = out.find(key); at != std::string::npos;
             at = out.find(key, at + values[i].size())) {
            out.replace(at, key.size(), values[i]);
        }
    }
    return out;
}

void NCSWrapper::WriteLog(int32_t level, const std::string& text) {
    const std::string line = std::string("[") + NCSWRAP_MODULE_NAME + "] " + LevelTag(level) + text;
    NCSWrapPrint& console = NCSWrapPrint::GetConsole();
    if (level == NCSWRAP_LOG_ERROR || level == NCSWRAP_LOG_WARNING) {
        console.Error.WriteLine(line);
    } else {
        console.Out.WriteLine(line);
    }
}

std::string NCSWrapper::HandleText(std::intptr_t handle) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIXPTR, static_cast<uintptr_t>(handle));
    return buf;
}

NCSWrapException NCSWrapper::CreateException(int32_t err, const std::string& msg) const {
    const char* prefix = Prefix(err);
    const std::string text = (prefix ? prefix : "") + msg;
    NCSWrapLog(NCSWRAP_LOG_ERROR, "{0}", text);
    return NCSWrapException(prefix ? err : 0, text);
}

void NCSWrapper::CreateContext(const std::string& zvkPath, NCSWrapExecModeT execMode) {
    FreeContext();
    auto create = library_->Get<CreateContextFn>("CreateContext");
    void* handle = nullptr;
    int32_t status = create(&handle, zvkPath.c_str(), execMode);
    if (status != NCSWRAP_SUCCESS) {
        throw CreateException(status, "Failed to CreateContext: zvkPath = " + zvkPath +
                                          ", execMode = " + NCSWrapExecModeName(execMode));
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    NCSWrapLog(NCSWRAP_LOG_DEBUG, "Create: handle = {0}", HandleText(m_handle));
}

void NCSWrapper::FreeContext() {
    if (m_handle == 0) return;
    auto free = library_->Get<HandleFn>("FreeContext");
    int32_t status = free(Handle());
    NCSWrapLog(NCSWRAP_LOG_DEBUG, "Free: handle = {0}", HandleText(m_handle));
    if (status != NCSWRAP_SUCCESS) throw CreateException(status, "Failed to FreeContext");
    m_handle = 0;
}

NCSWrapLayerInfoS NCSWrapper::GetInputLayerInfo() { return GetLayerInfo(true); }

NCSWrapLayerInfoS NCSWrapper::GetOutputLayerInfo() { return GetLayerInfo(false); }

NCSWrapLayerInfoS NCSWrapper::GetLayerInfo(bool input) {
    const std::string side = input ? "Input" : "Output";
    auto native = [&](const std::string& what) { return "Get" + side + what; };
    const int32_t debug = NCSWRAP_LOG_DEBUG;

    int32_t batch = 0;
    if (int32_t s = library_->Get<CountFn>("GetBatchSize")(Handle(), &batch); s != 0) {
        throw CreateException(s, "Failed to GetBatchSize");
    }
    NCSWrapLog(debug, "Get batch: size = {0}", batch);

    NCSWrapLayerInfoS info;
    int32_t layers = 0;
    if (int32_t s = library_->Get<CountFn>(native("LayerNum"))(Handle(), &layers); s != 0) {
        throw CreateException(s, "Failed to " + native("LayerNum"));
    }
    NCSWrapLog(debug, side + " layer: num = {0}", layers);

    auto getName = library_->Get<NameFn>(native("LayerName"));
    for (int32_t i = 0; i < layers; ++i) {
        char name[NCSWRAP_STR_SIZE_MAX] = {};
        if (int32_t s = getName(Handle(), i, name); s != 0) {
            throw CreateException(s, "Failed to " + native("LayerName") + ": index = " +
                                         std::to_string(i));
        }
        name[NCSWRAP_STR_SIZE_MAX - 1] = '\0';
        info.layerName.emplace_back(name);
        NCSWrapLog(debug, side + " layer: name = {0}", info.layerName.back());
    }

    auto getArray = library_->Get<LayerCountFn>(native("DataArrayNum"));
    for (int32_t i = 0; i < layers; ++i) {
        int32_t whole = 0;
        if (int32_t s = getArray(Handle(), i, &whole); s != 0) {
            throw CreateException(s, "Failed to " + native("DataArrayNum") + ": index = " +
                                         std::to_string(i));
        }
        info.wholeArrayNum.push_back(whole);
        info.dataArrayNum.push_back(batch == 0 ? 0 : whole / batch);
        NCSWrapLog(debug, side + " whole array: num = {0}", whole);
        NCSWrapLog(debug, side + " data array: num = {0}", info.dataArrayNum.back());
    }

    auto getDims = library_->Get<LayerCountFn>(native("DimensionNum"));
    for (int32_t i = 0; i < layers; ++i) {
        int32_t dims = 0;
        if (int32_t s = getDims(Handle(), i, &dims); s != 0) {
            throw CreateException(s, "Failed to " + native("DimensionNum") + ": index = " +
                                         std::to_string(i));
        }
        info.dimensionNum.push_back(dims);
        NCSWrapLog(debug, side + " dimenstion: num = {0}", dims);
    }

    auto getShape = library_->Get<ShapeFn>(native("ShapeData"));
    for (int32_t i = 0; i < layers; ++i) {
        std::vector<int32_t> shape;
        for (int32_t d = 0; d < info.dimensionNum[i]; ++d) {
            int32_t value = 0;
            if (int32_t s = getShape(Handle(), i, d, &value); s != 0) {
                throw CreateException(s, "Failed to " + native("ShapeData") +
                                             ": layer index = " + std::to_string(i) +
                                             ", dim index = " + std::to_string(d));
            }
            shape.push_back(value);
            NCSWrapLog(debug, side + " shape: data = {0}", value);
        }
        info.shapeData.push_back(std::move(shape));
    }
    info.layerNum = layers;
    return info;
}

template <typename Fn, typename T>
void NCSWrapper::CopyData(const char* entry, const char* done, int32_t layerIndex,
                          int32_t batchIndex, int32_t dataSize, std::span<T> buffer) {
    const std::string where = std::string("Failed to ") + entry + ": layer index = " +
                              std::to_string(layerIndex) + ", batch index = " +
                              std::to_string(batchIndex) + ", size = " + std::to_string(dataSize);
    // The library touches dataSize values: more than the buffer holds would run past it.
    if (dataSize > 0 && static_cast<size_t>(dataSize) > buffer.size()) {
        throw CreateException(NCSWRAP_ERROR_ILLEGAL_ARGUMENT, where);
    }
    auto copy = library_->Get<Fn>(entry);
    if (int32_t s = copy(Handle(), layerIndex, batchIndex, dataSize, buffer.data()); s != 0) {
        throw CreateException(s, where);
    }
    NCSWrapLog(NCSWRAP_LOG_DEBUG, std::string(done) + ": index = {0}", layerIndex);
}

void NCSWrapper::SetForwardData(int32_t layerIndex, int32_t batchIndex, int32_t dataSize,
                                std::span<const float> buffer) {
    CopyData<SetDataFn>("SetForwardData", "Set forward", layerIndex, batchIndex, dataSize,
                        buffer);
}

void NCSWrapper::Forward() {
    auto forward = library_->Get<HandleFn>("Forward");
    if (int32_t s = forward(Handle()); s != 0) throw CreateException(s, "Failed to Forward");
    NCSWrapLog(NCSWRAP_LOG_DEBUG, "Execute forward");
}

void NCSWrapper::GetResultData(int32_t layerIndex, int32_t batchIndex, int32_t dataSize,
                               std::span<float> buffer) {
    CopyData<GetDataFn>("GetResultData", "Get result", layerIndex, batchIndex, dataSize,
                        buffer);
}

}  // namespace Zorvik
