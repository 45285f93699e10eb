// The C API over the host's interpreter. No exception crosses this boundary: an allocation
// failure or any other exception becomes a null handle or kTfLiteError.

#include "platform/tflite/TfLiteCApi.h"

#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "platform/tflite/Interpreter.h"
#include "platform/tflite/TfLiteHostApi.h"

// The handle holds one shared reference to the parsed model. Deleting the handle drops that
// reference alone, so anything else that shares the model keeps it alive.
struct TfLiteModel {
    std::shared_ptr<const TfLiteHost::Model> model;
};

// Settings gathered before an interpreter is created. The delegate pointers are borrowed: deleting
// the options does not delete the delegates.
struct TfLiteInterpreterOptions {
    int32_t threads = -1;
    std::vector<TfLiteDelegate*> delegates;
    TfLiteHost::ErrorReporter reporter;
};

struct TfLiteInterpreter {
    std::unique_ptr<TfLiteHost::Interpreter> impl;
};

namespace {

// TfLiteTensor is only declared, never defined: a tensor handle is the address of a
// TfLiteHost::Tensor under another pointer type. These casts must stay the exact reverse of the
// ones in the input and output getters.
TfLiteHost::Tensor* Impl(TfLiteTensor* t) { return reinterpret_cast<TfLiteHost::Tensor*>(t); }
const TfLiteHost::Tensor* Impl(const TfLiteTensor* t) {
    return reinterpret_cast<const TfLiteHost::Tensor*>(t);
}

// Runs f and turns any exception into onError, after reporting it. The catch-all is needed because
// a thrown object need not derive from std::exception. The type of onError follows from f's return
// type, which lets callers pass a plain nullptr.
template <typename F>
auto Guard(F f, decltype(f()) onError) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        TfLiteHost::ErrorReporter().Report(std::string("internal failure: ") + e.what());
    } catch (...) {
        TfLiteHost::ErrorReporter().Report("internal failure");
    }
    return onError;
}

}  // namespace

extern "C" {

// A string literal, valid for the whole run; the caller must not free it.
const char* TfLiteVersion(void) { return "2.14.0-kvar-host"; }

TfLiteModel* TfLiteModelCreate(const void* model_data, size_t model_size) {
    return Guard(
        [&]() -> TfLiteModel* {
            auto m = TfLiteHost::Model::FromBytes(model_data, model_size, {});
            // A model that could not be built gives a null handle without an exception. If the
            // allocation of the handle throws, m still releases the model on the way out to Guard.
            return m ? new TfLiteModel{std::move(m)} : nullptr;
        },
        nullptr);
}

TfLiteModel* TfLiteModelCreateFromFile(const char* model_path) {
    return Guard(
        [&]() -> TfLiteModel* {
            auto m = TfLiteHost::Model::FromFile(model_path, {});
            return m ? new TfLiteModel{std::move(m)} : nullptr;
        },
        nullptr);
}

void TfLiteModelDelete(TfLiteModel* model) { delete model; }

TfLiteInterpreterOptions* TfLiteInterpreterOptionsCreate(void) {
    return Guard([]() { return new TfLiteInterpreterOptions(); },
                 static_cast<TfLiteInterpreterOptions*>(nullptr));
}

void TfLiteInterpreterOptionsDelete(TfLiteInterpreterOptions* options) { delete options; }

void TfLiteInterpreterOptionsSetNumThreads(TfLiteInterpreterOptions* options,
                                           int32_t num_threads) {
    // The number is stored as given, with no range check here.
    if (options) options->threads = num_threads;
}

void TfLiteInterpreterOptionsAddDelegate(TfLiteInterpreterOptions* options,
                                         TfLiteDelegate* delegate) {
    if (!options) return;
    if (!delegate) {
        // The message goes to the reporter set at this moment, so a caller who wants it must set
        // the reporter before adding delegates.
        options->reporter.Report("a null delegate was added to the interpreter options");
    }
    // A null delegate is added too, so it still counts in delegateCount when an interpreter is
    // created.
    options->delegates.push_back(delegate);
}

void TfLiteInterpreterOptionsSetErrorReporter(
    TfLiteInterpreterOptions* options,
    void (*reporter)(void* user_data, const char* format, va_list args), void* user_data) {
    if (options) options->reporter = TfLiteHost::ErrorReporter(reporter, user_data);
}

TfLiteInterpreter* TfLiteInterpreterCreate(const TfLiteModel* model,
                                           const TfLiteInterpreterOptions* optional_options) {
    return Guard(
        [&]() -> TfLiteInterpreter* {
            TfLiteHost::Interpreter::Config config;
            // Without options the Config defaults stand. With them the values are copied, so
            // changing or deleting the options later does not touch this interpreter. Of the
            // delegates only their number is passed on.
            if (optional_options) {
                config.threads = optional_options->threads;
                config.delegateCount = optional_options->delegates.size();
                config.reporter = optional_options->reporter;
            }
            auto impl = TfLiteHost::Interpreter::Create(model ? model->model : nullptr, config);
            return impl ? new TfLiteInterpreter{std::move(impl)} : nullptr;
        },
        nullptr);
}

// Destroys the owned interpreter as well, so tensor handles obtained from it must not be used
// afterwards.
void TfLiteInterpreterDelete(TfLiteInterpreter* interpreter) { delete interpreter; }

int32_t TfLiteInterpreterGetInputTensorCount(const TfLiteInterpreter* interpreter) {
    return interpreter ? interpreter->impl->InputCount() : 0;
}

TfLiteTensor* TfLiteInterpreterGetInputTensor(const TfLiteInterpreter* interpreter,
                                              int32_t input_index) {
    if (!interpreter) return nullptr;
    // The handle is writable although the interpreter is const, because const does not reach
    // through the unique_ptr. This is how callers fill inputs.
    return reinterpret_cast<TfLiteTensor*>(interpreter->impl->Input(input_index));
}

TfLiteStatus TfLiteInterpreterResizeInputTensor(TfLiteInterpreter* interpreter,
                                                int32_t input_index, const int* input_dims,
                                                int32_t input_dims_size) {
    // Tested outside Guard, since dereferencing a null pointer is not a C++ exception that Guard
    // could catch.
    if (!interpreter) return kTfLiteError;
    return Guard(
        [&]() {
            return interpreter->impl->ResizeInput(input_index, input_dims, input_dims_size);
        },
        kTfLiteError);
}

TfLiteStatus TfLiteInterpreterAllocateTensors(TfLiteInterpreter* interpreter) {
    if (!interpreter) return kTfLiteError;
    return Guard([&]() { return interpreter->impl->AllocateTensors(); }, kTfLiteError);
}

TfLiteStatus TfLiteInterpreterInvoke(TfLiteInterpreter* interpreter) {
    if (!interpreter) return kTfLiteError;
    return Guard([&]() { return interpreter->impl->Invoke(); }, kTfLiteError);
}

int32_t TfLiteInterpreterGetOutputTensorCount(const TfLiteInterpreter* interpreter) {
    return interpreter ? interpreter->impl->OutputCount() : 0;
}

const TfLiteTensor* TfLiteInterpreterGetOutputTensor(const TfLiteInterpreter* interpreter,
                                                     int32_t output_index) {
    if (!interpreter) return nullptr;
    return reinterpret_cast<const TfLiteTensor*>(interpreter->impl->Output(output_index));
}

TfLiteType TfLiteTensorType(const TfLiteTensor* tensor) {
    return tensor ? static_cast<TfLiteType>(Impl(tensor)->type) : kTfLiteNoType;
}

int32_t TfLiteTensorNumDims(const TfLiteTensor* tensor) {
    // -1 marks a null handle, while 0 is a real answer: a scalar has no dimensions.
    return tensor ? static_cast<int32_t>(Impl(tensor)->shape.size()) : -1;
}

int32_t TfLiteTensorDim(const TfLiteTensor* tensor, int32_t dim_index) {
    // The null test must come first. For a shape of {2, 3}, index 1 gives 3, while 2 and -1 both
    // give -1.
    if (!tensor || dim_index < 0 || dim_index >= TfLiteTensorNumDims(tensor)) return -1;
    return Impl(tensor)->shape[dim_index];
}

size_t TfLiteTensorByteSize(const TfLiteTensor* tensor) {
    return tensor ? Impl(tensor)->bytes : 0;
}

void* TfLiteTensorData(const TfLiteTensor* tensor) {
    return tensor ? Impl(tensor)->data : nullptr;
}

const char* TfLiteTensorName(const TfLiteTensor* tensor) {
    // Points into the tensor's own string, so it lasts only as long as the tensor and its name do.
    return tensor ? Impl(tensor)->name.c_str() : nullptr;
}

TfLiteQuantizationParams TfLiteTensorQuantizationParams(const TfLiteTensor* tensor) {
    if (!tensor) return {0.0f, 0};
    return {Impl(tensor)->scale, Impl(tensor)->zeroPoint};
}

TfLiteStatus TfLiteTensorCopyFromBuffer(TfLiteTensor* tensor, const void* input_data,
                                        size_t input_data_size) {
    if (!tensor) return kTfLiteError;
    TfLiteHost::Tensor* t = Impl(tensor);
    // The size must match exactly: a 2x3 float tensor takes 24 bytes, and 20 or 28 are refused
    // before anything is copied. The data pointer is tested separately because it is null until
    // the tensors are allocated. For an empty tensor null pointers are accepted.
    if (t->bytes != input_data_size || (input_data_size > 0 && (!t->data || !input_data))) {
        return kTfLiteError;
    }
    // Skipped for zero bytes, because memcpy must not be given null pointers even for a size of 0.
    if (input_data_size > 0) std::memcpy(t->data, input_data, input_data_size);
    return kTfLiteOk;
}

TfLiteStatus TfLiteTensorCopyToBuffer(const TfLiteTensor* output_tensor, void* output_data,
                                      size_t output_data_size) {
    if (!output_tensor) return kTfLiteError;
    const TfLiteHost::Tensor* t = Impl(output_tensor);
    // Same rules as TfLiteTensorCopyFromBuffer with the direction reversed; on an error the
    // caller's buffer is left unchanged.
    if (t->bytes != output_data_size || (output_data_size > 0 && (!t->data || !output_data))) {
        return kTfLiteError;
    }
    if (output_data_size > 0) std::memcpy(output_data, t->data, output_data_size);
    return kTfLiteOk;
}

int32_t KvarTfLiteInterpreterGetNumThreads(const TfLiteInterpreter* interpreter) {
    return interpreter ? interpreter->impl->Threads() : 0;
}

// Takes no interpreter: the name comes from the kernel set that SimdKernels::Get returns, not from
// any one handle.
const char* KvarTfLiteKernelSet(void) { return TfLiteHost::SimdKernels::Get().name; }

}  // extern "C"
