#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/nn/NCSWrapException.h"
#include "sdk/nn/NCSWrapLayerInfoS.h"
#include "sdk/nn/NCSWrapTypes.h"
#include "sdk/nn/NativeLibrary.h"

namespace Zorvik {

// The binding to the Zorvik NN runtime library "nwrapper": one instance owns at most one
// network context loaded from a model file. Used by one thread at a time. Every non-zero status
// of the library throws NCSWrapException (after its message went to standard error); a missing
// library or entry point throws NativeCallException when the entry point is first used.
class NCSWrapper {
public:
    enum NCSWrapLogLevelT : int32_t {
        NCSWRAP_LOG_ERROR = 1,
        NCSWRAP_LOG_WARNING = 2,
        NCSWRAP_LOG_BASIC = 4,
        NCSWRAP_LOG_INFO = 8,
        NCSWRAP_LOG_VERBOSE = 16,
        NCSWRAP_LOG_DEBUG = 32,
    };

    static constexpr const char* NCSWRAP_MODULE_NAME = "ncswrapper";
    static constexpr const char* NWRAP_MODULE_NAME = "nwrapper";
    static constexpr const char* NWRAP_OPENCL_MODULE_NAME = "nwrapper_opencl";
    static constexpr int32_t NCSWRAP_STR_SIZE_MAX = 256;

    // Which levels are written (a mask of NCSWrapLogLevelT); errors and warnings by default.
    static inline int32_t m_logLevel = NCSWRAP_LOG_ERROR | NCSWRAP_LOG_WARNING;

    // The native context, 0 when the instance holds none.
    std::intptr_t m_handle = 0;

    // Calls the library "nwrapper"; no native call is made here.
    NCSWrapper();
    // Calls the given library instead (a stand-in in tests).
    explicit NCSWrapper(std::shared_ptr<NativeLibrary> library);
    // Frees the context; a failure to free it is logged, not thrown.
    ~NCSWrapper();
    NCSWrapper(const NCSWrapper&) = delete;
    NCSWrapper& operator=(const NCSWrapper&) = delete;

    // Frees any context held, then loads the model file into a new one.
    void CreateContext(const std::string& zvkPath, NCSWrapExecModeT execMode);
    // Frees the context held, if any; on failure the handle is kept.
    void FreeContext();

    // The layers' names and shapes, queried from the library on every call.
    NCSWrapLayerInfoS GetInputLayerInfo();
    NCSWrapLayerInfoS GetOutputLayerInfo();

    // Copies `dataSize` values of `buffer` into batch element `batchIndex` of input layer
    // `layerIndex`. A `dataSize` larger than the buffer throws NCSWRAP_ERROR_ILLEGAL_ARGUMENT
    // before the library is called; one the network does not take comes back from it as
    // NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH.
    void SetForwardData(int32_t layerIndex, int32_t batchIndex, int32_t dataSize,
                        std::span<const float> buffer);
    // Runs the network once over the data set so far.
    void Forward();
    // Copies `dataSize` result values of output layer `layerIndex`, batch element `batchIndex`,
    // into `buffer` (same size rules as SetForwardData).
    void GetResultData(int32_t layerIndex, int32_t batchIndex, int32_t dataSize,
                       std::span<float> buffer);

    // Writes "[ncswrapper] " + the level's tag + `fmt` with every "{i}" replaced by the text of
    // value i, as one line: to standard error for errors and warnings, else to standard output.
    // Nothing when the level is not in m_logLevel.
    template <typename... Args>
    static void NCSWrapLog(int32_t level, std::string_view fmt, const Args&... args) {
        if ((level & m_logLevel) == 0) return;
        WriteLog(level, Format(fmt, {ToText(args)...}));
    }

private:
    NCSWrapException CreateException(int32_t err, const std::string& msg) const;
    NCSWrapLayerInfoS GetLayerInfo(bool input);
    template <typename Fn, typename T>
    void CopyData(const char* entry, const char* done, int32_t layerIndex, int32_t batchIndex,
                  int32_t dataSize, std::span<T> buffer);
    void* Handle() const { return reinterpret_cast<void*>(m_handle); }

    template <typename T>
    static std::string ToText(const T& value) {
        std::ostringstream s;
        s << value;
        return s.str();
    }
    static std::string Format(std::string_view fmt, const std::vector<std::string>& values);
    static void WriteLog(int32_t level, const std::string& text);
    static std::string HandleText(std::intptr_t handle);

    std::shared_ptr<NativeLibrary> library_;
};

}  // namespace Zorvik
