// The media NDK library "mediandk": the accessors of the images the platform hands out.
#include "platform/dadorira/NativeFrameStore.h"
#include "platform/dadorira/dadorira_native.h"

using Platform::DaDorira::NativeFrameStore;

namespace {

// Images are looked up by number, so the pointer is only converted here, not dereferenced.
std::uintptr_t Handle(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

// A null output is refused before the lookup, and an exception becomes an error code because it
// must not leave a C function. An unknown handle leaves *width unchanged.
extern "C" int32_t AImage_getWidth(const void* image, int32_t* width) {
    if (!width) return AMEDIA_ERROR_INVALID_PARAMETER;
    try {
        return NativeFrameStore::Instance().Width(Handle(image), *width);
    } catch (...) {
        return AMEDIA_ERROR_INVALID_OBJECT;
    }
}

extern "C" int32_t AImage_getHeight(const void* image, int32_t* height) {
    if (!height) return AMEDIA_ERROR_INVALID_PARAMETER;
    try {
        return NativeFrameStore::Instance().Height(Handle(image), *height);
    } catch (...) {
        return AMEDIA_ERROR_INVALID_OBJECT;
    }
}

extern "C" int32_t AImage_getPlaneData(const void* image, int32_t planeIdx, uint8_t** data, int32_t* dataLength) {
    if (!data || !dataLength) return AMEDIA_ERROR_INVALID_PARAMETER;
    try {
        // Locals take the result so that both outputs change together, and only on AMEDIA_OK. The
        // pointer leads to the held samples, not to a copy, so callers can count on it only until
        // they release the image.
        std::uint8_t* d = nullptr;
        std::int32_t length = 0;
        const std::int32_t status = NativeFrameStore::Instance().PlaneData(Handle(image), planeIdx, d, length);
        if (status == AMEDIA_OK) {
            *data = d;
            *dataLength = length;
        }
        return status;
    } catch (...) {
        return AMEDIA_ERROR_INVALID_OBJECT;
    }
}
