#pragma once

/* The native entry points of the AR platform stand-in, as an app's native code reaches them:
 * the engine plugin's current frame, the platform's frame and image functions, and the media
 * NDK's image accessors. Every handle is a number that the stand-in checks against the objects
 * it holds; a stale, foreign or null one gives an error status (or a cleared output where the
 * function returns nothing), never a crash. Outputs are written only on success. Any thread. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DD_NATIVE_API __attribute__((visibility("default")))

/* Status of the platform's functions. */
enum {
    DD_SUCCESS = 0,
    DD_ERROR_INVALID_ARGUMENT = -1,
    DD_ERROR_SESSION_NOT_RUNNING = -4,
    DD_ERROR_DEADLINE_EXCEEDED = -10,
    DD_ERROR_RESOURCE_EXHAUSTED = -11,
    DD_ERROR_NOT_YET_AVAILABLE = -12
};

/* Status of the media NDK's image functions. */
enum {
    AMEDIA_OK = 0,
    AMEDIA_ERROR_INVALID_OBJECT = -10001,
    AMEDIA_ERROR_INVALID_PARAMETER = -10002
};

/* Library "zivaze_dadorira_engine_plugin": the frame of the session's last update and 0, or
 * DD_ERROR_SESSION_NOT_RUNNING (frame untouched) while no session has a frame. */
DD_NATIVE_API void GetCurrentFrameHandleAndStatus(void** outFrame, int32_t* outStatus);

/* Library "zivaze_dadorira_ndk". */
DD_NATIVE_API void DdArFrame_getTimestamp(const void* session, const void* frame, int64_t* outTimestampNs);
/* DD_SUCCESS with an image to release; DD_ERROR_NOT_YET_AVAILABLE when the frame has no depth;
 * DD_ERROR_RESOURCE_EXHAUSTED while too many images are held. */
DD_NATIVE_API int32_t DdArFrame_acquireDepthImage(const void* session, const void* frame, void** outImage);
/* The image's media NDK image, or NULL for an unknown image. */
DD_NATIVE_API void DdArImage_getNdkImage(const void* image, const void** outNdkImage);
DD_NATIVE_API void DdArImage_release(void* image);

/* Library "mediandk". */
DD_NATIVE_API int32_t AImage_getWidth(const void* image, int32_t* width);
DD_NATIVE_API int32_t AImage_getHeight(const void* image, int32_t* height);
/* DEPTH16 images have one plane: 16-bit samples, row after row without padding. The data stay
 * valid until the image is released. */
DD_NATIVE_API int32_t AImage_getPlaneData(const void* image, int32_t planeIdx, uint8_t** data, int32_t* dataLength);

#ifdef __cplusplus
}
#endif
