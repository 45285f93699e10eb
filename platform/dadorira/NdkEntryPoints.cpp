// The platform's native library "zivaze_dadorira_ndk": frame time stamps and depth images.
#include "platform/dadorira/NativeFrameStore.h"
#include "platform/dadorira/dadorira_native.h"

using Platform::DaDorira::NativeFrameStore;

namespace {

// Reads the pointer only as a number and does not dereference it, so null or a stale value is just
// a key for the store to look up.
std::uintptr_t Handle(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

extern "C" void DdArFrame_getTimestamp(const void* session, const void* frame, int64_t* outTimestampNs) {
    if (!outTimestampNs) return;
    try {
        std::int64_t t = 0;
        // The time goes through a local, so the caller's variable keeps its old value on any other
        // status.
        if (NativeFrameStore::Instance().Timestamp(Handle(session), Handle(frame), t) == DD_SUCCESS)
            *outTimestampNs = t;
    } catch (...) {
    }
}

extern "C" int32_t DdArFrame_acquireDepthImage(const void* session, const void* frame, void** outImage) {
    if (!outImage) return DD_ERROR_INVALID_ARGUMENT;
    try {
        std::uintptr_t image = 0;
        const std::int32_t status =
            NativeFrameStore::Instance().AcquireDepthImage(Handle(session), Handle(frame), image);
        if (status == DD_SUCCESS) *outImage = reinterpret_cast<void*>(image);
        return status;
    } catch (...) {
        // No exception may cross the C boundary; one is reported with the same status as a null
        // outImage.
        return DD_ERROR_INVALID_ARGUMENT;
    }
}

// Unlike the two frame functions, this one writes its output even after an exception, as null, so
// no old pointer is left behind.
extern "C" void DdArImage_getNdkImage(const void* image, const void** outNdkImage) {
    if (!outNdkImage) return;
    try {
        *outNdkImage = reinterpret_cast<const void*>(NativeFrameStore::Instance().NdkImage(Handle(image)));
    } catch (...) {
        *outNdkImage = nullptr;
    }
}

extern "C" void DdArImage_release(void* image) {
    try {
        NativeFrameStore::Instance().Release(Handle(image));
    } catch (...) {
    }
}
