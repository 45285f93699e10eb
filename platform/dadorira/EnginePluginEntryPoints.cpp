// The engine plugin library "zivaze_dadorira_engine_plugin": the frame of the last update.
#include "platform/dadorira/NativeFrameStore.h"
#include "platform/dadorira/dadorira_native.h"

using Platform::DaDorira::NativeFrameStore;

// Either output may be null. The catch keeps C++ exceptions from leaving a C function.
extern "C" void GetCurrentFrameHandleAndStatus(void** outFrame,
                                                                                      int32_t* outStatus) {
    try {
        std::uintptr_t frame = 0;
        const std::int32_t status = NativeFrameStore::Instance().CurrentFrame(frame);
        // Written only on success; on an error the caller's pointer keeps its value and outStatus
        // alone tells what happened.
        if (status == DD_SUCCESS && outFrame) *outFrame = reinterpret_cast<void*>(frame);
        if (outStatus) *outStatus = status;
    } catch (...) {
        if (outStatus) *outStatus = DD_ERROR_INVALID_ARGUMENT;
    }
}
