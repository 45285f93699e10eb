/* Test control of the sensor-framework stand-in, apart from its 21 entry points: deterministic
 * frame pumping, fault injection, canned property answers and counters. Tests reach these
 * through dlsym on the same library the binding opened (or link the library directly). */
#ifndef QUILLBEX_TEST_H
#define QUILLBEX_TEST_H

#include "platform/quillbex/quillbex.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A failure to inject: the status returned (0 means -1), the error record that
 * quillbex_get_last_error then gives, texts copied (NULL stays NULL). */
typedef struct quillbex_test_fault {
    int32_t status;
    int32_t level;
    int32_t cause;
    const char* message;
    const char* block;
    const char* trace;
} quillbex_test_fault;

typedef struct quillbex_test_counters {
    uint64_t cores_open;
    uint64_t streams_opened;
    uint64_t streams_closed;
    uint64_t streams_open;
    uint64_t frames_released_used;
    uint64_t frames_released_unused;
    uint64_t frames_held;              /* taken with get_frame and not released yet */
    uint64_t frames_released_at_close; /* still held when their stream was closed */
    uint64_t callbacks_run;
    uint64_t callbacks_in_flight;
} quillbex_test_counters;

/* Clears faults, canned answers, counters and the last request; open objects stay. */
QUILLBEX_API void quillbex_test_reset(void);

/* Manual frames (non-zero): streams produce frames only when pumped. Otherwise (the default) a
 * started stream with a callback produces frames at its kind's rate on its own thread. Set it
 * before starting streams. */
QUILLBEX_API void quillbex_test_set_manual_frames(int32_t manual);

/* Produces and announces count frames on the started stream's framework thread, one after the
 * other, and returns when every announcement's callback has returned. Fails (non-zero, last
 * error set) for a stream that is not open or not started, or when called on the stream's own
 * framework thread. */
QUILLBEX_API int32_t quillbex_test_pump_frames(quillbex_stream stream, uint32_t count);

/* The index-th (0 first) open stream with this key, in opening order, or NULL. */
QUILLBEX_API quillbex_stream quillbex_test_find_stream(const char* stream_key, uint32_t index);

/* Manual mode in lock-step with the host's clock (a headless app run): every open, started
 * stream announces the frames whose time (sequence number times its period) is at most
 * scenario_ns and were not announced before, and the call returns when their callbacks have.
 * Frames the simulated device withholds (faults) are skipped. Returns the frames announced. */
QUILLBEX_API uint64_t quillbex_test_advance_clock(uint64_t scenario_ns);

/* Opening stream_key fails with fault; a NULL fault clears the refusal. */
QUILLBEX_API void quillbex_test_refuse_open(const char* stream_key,
                                            const quillbex_test_fault* fault);

/* Reading (on_set 0) or writing (on_set 1) property_key fails with fault on every stream; a NULL
 * fault clears the refusal. */
QUILLBEX_API void quillbex_test_refuse_property(const char* property_key, int32_t on_set,
                                                const quillbex_test_fault* fault);

/* The next `times` calls (-1: every call) of the named entry point fail with fault, after
 * writing a non-zero value into their out-parameters; a NULL fault clears it. */
QUILLBEX_API void quillbex_test_fail_entry(const char* entry_point, int32_t times,
                                           const quillbex_test_fault* fault);

/* Reading property_key on any stream answers exactly these bytes (written from the buffer's
 * first byte) in place of the stream's own answer; NULL bytes clear it. */
QUILLBEX_API void quillbex_test_set_property_reply(const char* property_key, const uint8_t* bytes,
                                                   size_t size);

/* The buffer of the last property read or write as the framework received it; copies at most
 * capacity bytes and returns its full size. */
QUILLBEX_API size_t quillbex_test_last_property_request(uint8_t* out, size_t capacity);

QUILLBEX_API void quillbex_test_get_counters(quillbex_test_counters* out);

/* How often the named entry point was called since the last reset. */
QUILLBEX_API uint64_t quillbex_test_call_count(const char* entry_point);

/* The path last given to quillbex_set_file_search_path; copies at most capacity - 1 bytes
 * and a NUL, returns the full length (0 when none was given). */
QUILLBEX_API size_t quillbex_test_file_search_path(char* out, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif /* QUILLBEX_TEST_H */
