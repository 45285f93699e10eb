#pragma once

// The NN runtime library "nwrapper" (libnwrapper.so): one network context per loaded model
// file, layer queries, input in, one forward pass, results out. Every entry point returns a
// status of the NCSWRAP_* codes below; out-parameters are written only on success.
//
// Model files are TensorFlow Lite flatbuffers (.tflite) with float32 tensors; the batch size is
// the first dimension of the first input layer (1 for a network without one or with a scalar
// one). Execution runs on the CPU only. Why a model cannot be loaded is written to standard
// error. A context is used by one thread at a time; different contexts are independent.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define NWRAP_EXPORT __attribute__((visibility("default")))
#else
#define NWRAP_EXPORT
#endif

enum {
    NWRAP_STATUS_SUCCESS = 0,
    NWRAP_STATUS_FAILURE = -1,                // the forward pass failed
    NWRAP_STATUS_FILE_NOT_FOUND = -11,        // no readable file at the model path
    NWRAP_STATUS_EXECUTOR_NOT_FOUND = -12,    // the execution mode has no executor here
    NWRAP_STATUS_ILLEGAL_NETWORK = -21,       // the file is not a network this library runs
    NWRAP_STATUS_ILLEGAL_CONTEXT = -22,       // the handle is not a live context
    NWRAP_STATUS_ILLEGAL_ARGUMENT = -23,      // an unknown mode or a negative size
    NWRAP_STATUS_INDEX_OUT_OF_RANGE = -31,    // layer, batch or dimension index
    NWRAP_STATUS_BUFFER_SIZE_UNMATCH = -32,   // data size differs from one batch element's
    NWRAP_STATUS_NULL_REFERENCE = -33,        // a null pointer argument
    NWRAP_STATUS_INVALID_OPERATION = -41,
    NWRAP_STATUS_NOT_SUPPORTED = -51,         // the network uses an operator not run here
};

// Execution modes: 0 CPU, 1 CUDA, 2 cuDNN, 3 OpenCL GPU, 4 OpenCL CPU. Only the CPU exists here.
enum { NWRAP_EXEC_MODE_CPU = 0, NWRAP_EXEC_MODE_LAST = 4 };

// Names at most 255 bytes long are returned; longer ones are cut.
#define NWRAP_NAME_CAPACITY 256

NWRAP_EXPORT int32_t CreateContext(void** handle, const char* modelPath, int32_t execMode);
NWRAP_EXPORT int32_t FreeContext(void* handle);
NWRAP_EXPORT int32_t GetBatchSize(void* handle, int32_t* batchSize);

NWRAP_EXPORT int32_t GetInputLayerNum(void* handle, int32_t* layerNum);
// `layerName` has room for NWRAP_NAME_CAPACITY bytes and receives a zero-terminated name.
NWRAP_EXPORT int32_t GetInputLayerName(void* handle, int32_t layerIndex, char* layerName);
// Values of the layer for the whole batch.
NWRAP_EXPORT int32_t GetInputDataArrayNum(void* handle, int32_t layerIndex, int32_t* arrayNum);
NWRAP_EXPORT int32_t GetInputDimensionNum(void* handle, int32_t layerIndex, int32_t* dimNum);
NWRAP_EXPORT int32_t GetInputShapeData(void* handle, int32_t layerIndex, int32_t dimIndex,
                                       int32_t* shapeData);

NWRAP_EXPORT int32_t GetOutputLayerNum(void* handle, int32_t* layerNum);
NWRAP_EXPORT int32_t GetOutputLayerName(void* handle, int32_t layerIndex, char* layerName);
NWRAP_EXPORT int32_t GetOutputDataArrayNum(void* handle, int32_t layerIndex, int32_t* arrayNum);
NWRAP_EXPORT int32_t GetOutputDimensionNum(void* handle, int32_t layerIndex, int32_t* dimNum);
NWRAP_EXPORT int32_t GetOutputShapeData(void* handle, int32_t layerIndex, int32_t dimIndex,
                                        int32_t* shapeData);

// Copies `dataSize` floats (exactly one batch element of the layer) into batch element
// `batchIndex`; the library keeps no pointer to `data`.
NWRAP_EXPORT int32_t SetForwardData(void* handle, int32_t layerIndex, int32_t batchIndex,
                                    int32_t dataSize, const float* data);
// Copies one batch element of an output layer out (zeros before the first forward pass).
NWRAP_EXPORT int32_t GetResultData(void* handle, int32_t layerIndex, int32_t batchIndex,
                                   int32_t dataSize, float* data);
NWRAP_EXPORT int32_t Forward(void* handle);

#ifdef __cplusplus
}
#endif
