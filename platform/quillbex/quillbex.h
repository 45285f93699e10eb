/* The sensor framework's native interface: 21 entry points of the shared library "quillbex".
 *
 * Every entry point except quillbex_get_last_error returns 0 on success and any other value
 * on failure; after a failure, quillbex_get_last_error on the same thread describes it. Out-
 * parameters are written only on success. Texts passed in are NUL-terminated UTF-8 that the
 * framework does not keep; texts handed out belong to the framework. Buffers are borrowed for
 * the duration of the call only. */
#ifndef QUILLBEX_H
#define QUILLBEX_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QUILLBEX_API __attribute__((visibility("default")))
#else
#define QUILLBEX_API
#endif

/* Opaque handles; 0 (NULL) is no handle. */
typedef struct quillbex_core_s* quillbex_core;
typedef struct quillbex_stream_s* quillbex_stream;
typedef struct quillbex_frame_s* quillbex_frame;
typedef struct quillbex_channel_s* quillbex_channel;

/* Severity of the last error. */
enum { QUILLBEX_LEVEL_UNDEFINED = 0, QUILLBEX_LEVEL_FAIL = 1, QUILLBEX_LEVEL_FATAL = 2 };

/* Cause of the last error. */
enum {
    QUILLBEX_CAUSE_NONE = 0,
    QUILLBEX_CAUSE_NOT_FOUND = 1,
    QUILLBEX_CAUSE_INVALID_ARGUMENT = 2,
    QUILLBEX_CAUSE_RESOURCE_EXHAUSTED = 3,
    QUILLBEX_CAUSE_PERMISSION_DENIED = 4,
    QUILLBEX_CAUSE_BUSY = 5,
    QUILLBEX_CAUSE_TIMEOUT = 6,
    QUILLBEX_CAUSE_CANCELLED = 7,
    QUILLBEX_CAUSE_ABORTED = 8,
    QUILLBEX_CAUSE_ALREADY_EXISTS = 9,
    QUILLBEX_CAUSE_INVALID_OPERATION = 10,
    QUILLBEX_CAUSE_OUT_OF_RANGE = 11,
    QUILLBEX_CAUSE_DATA_LOSS = 12,
    QUILLBEX_CAUSE_HARDWARE_ERROR = 13,
    QUILLBEX_CAUSE_NOT_SUPPORTED = 14,
    QUILLBEX_CAUSE_UNKNOWN = 15
};

/* The last failure of the calling thread (32 bytes on 64-bit targets). The texts may be NULL;
 * they stay valid until the thread's next call of any entry point. */
typedef struct quillbex_status {
    int32_t level; /* QUILLBEX_LEVEL_... */
    int32_t cause; /* QUILLBEX_CAUSE_... */
    const char* message;
    const char* block;
    const char* trace;
} quillbex_status;

/* One channel's data; the bytes and the type text stay valid until the frame is released. */
typedef struct quillbex_raw_data {
    const void* address;
    intptr_t size;
    const char* type;   /* a raw data type name such as "depth_data" */
    uint64_t timestamp; /* nanoseconds */
} quillbex_raw_data;

/* Called on a thread of the framework once per frame that becomes available on the stream,
 * from the registration until the stream is closed. */
typedef void (*quillbex_frame_callback)(quillbex_stream stream, void* reserved);

QUILLBEX_API quillbex_status quillbex_get_last_error(void);
/* Folders, joined by ':', where the framework finds its configuration files and recordings. */
QUILLBEX_API int32_t quillbex_set_file_search_path(const char* paths);

QUILLBEX_API int32_t quillbex_core_init(quillbex_core* out_core);
/* Fails while streams of the session are still open. */
QUILLBEX_API int32_t quillbex_core_exit(quillbex_core core);
QUILLBEX_API int32_t quillbex_core_open_stream(quillbex_core core, const char* stream_key,
                                               quillbex_stream* out_stream);
/* Returns only when no callback of the stream is running; none runs afterwards. */
QUILLBEX_API int32_t quillbex_core_close_stream(quillbex_core core, quillbex_stream stream);

QUILLBEX_API int32_t quillbex_stream_start(quillbex_stream stream);
QUILLBEX_API int32_t quillbex_stream_stop(quillbex_stream stream);
/* timeout_msec -1 waits without limit; inside the stream's callback the newest frame is
 * available at once. The frame must be released exactly once, on this stream. */
QUILLBEX_API int32_t quillbex_stream_get_frame(quillbex_stream stream, quillbex_frame* out_frame,
                                               int32_t timeout_msec);
/* The frame's data was used. */
QUILLBEX_API int32_t quillbex_stream_release_frame(quillbex_stream stream, quillbex_frame frame);
/* The frame's data was not used. */
QUILLBEX_API int32_t quillbex_stream_release_frame_unused(quillbex_stream stream,
                                                          quillbex_frame frame);
/* The buffer holds the request (a MessagePack record, zero-padded); the answer record is
 * written over it from its first byte. An answer longer than buffer_size fails with
 * QUILLBEX_CAUSE_RESOURCE_EXHAUSTED and leaves the buffer as it was. */
QUILLBEX_API int32_t quillbex_stream_get_serialized_property(quillbex_stream stream,
                                                             const char* property_key,
                                                             uint8_t* buffer, size_t buffer_size,
                                                             size_t* out_size);
QUILLBEX_API int32_t quillbex_stream_set_serialized_property(quillbex_stream stream,
                                                             const char* property_key,
                                                             const uint8_t* buffer,
                                                             size_t buffer_size);
QUILLBEX_API int32_t quillbex_stream_get_property_count(quillbex_stream stream,
                                                        uint32_t* out_count);
/* The key text stays valid while the stream is open. */
QUILLBEX_API int32_t quillbex_stream_get_property_key(quillbex_stream stream, uint32_t index,
                                                      const char** out_key);
QUILLBEX_API int32_t quillbex_stream_register_frame_callback(quillbex_stream stream,
                                                             quillbex_frame_callback callback,
                                                             void* reserved);

QUILLBEX_API int32_t quillbex_frame_get_sequence_number(quillbex_frame frame,
                                                        uint64_t* out_sequence_number);
QUILLBEX_API int32_t quillbex_frame_get_channel_count(quillbex_frame frame, uint32_t* out_count);
QUILLBEX_API int32_t quillbex_frame_get_channel(quillbex_frame frame, uint32_t index,
                                                quillbex_channel* out_channel);
QUILLBEX_API int32_t quillbex_channel_get_channel_id(quillbex_channel channel,
                                                     uint32_t* out_channel_id);
QUILLBEX_API int32_t quillbex_channel_get_raw_data(quillbex_channel channel,
                                                   quillbex_raw_data* out_raw_data);

#ifdef __cplusplus
}
#endif

#endif /* QUILLBEX_H */
