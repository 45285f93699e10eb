// The C API of the host's interpreter: what it refuses and how, resizing, and threads.

#include "platform/tflite/TfLiteCApi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/tflite/TfLiteHostApi.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"
#include "tools/modelbuilder/TfLiteModelDescription.h"

namespace {

using KvarTools::TfLiteModelBuilder;
using TfLiteHost::Activation;
using TfLiteHost::OpKind;
using TfLiteHost::OpParams;
using TfLiteHost::Shape;

std::vector<float> Values(uint32_t seed, size_t n) {
    return KvarTools::TfLiteModelDescription::RandomValues(seed, n, -1.0f, 1.0f);
}

// A 3x3 convolution (SAME, RELU) of 3 to 5 channels, then a 2x2 max pool of stride 2.
TfLiteModelBuilder ConvPool(const Shape& input) {
    TfLiteModelBuilder b("conv pool");
    int x = b.Input("input", input);
    int w = b.Constant("w", {5, 3, 3, 3}, Values(1, 135));
    int bias = b.Constant("b", {5}, Values(2, 5));
    OpParams conv;
    conv.activation = Activation::Relu;
    int c = b.Layer(OpKind::Conv2D, {x, w, bias}, conv, "conv");
    OpParams pool;
    pool.filterW = pool.filterH = pool.strideW = pool.strideH = 2;
    b.Output(b.Layer(OpKind::MaxPool2D, {c}, pool, "out"));
    return b;
}

// Collects the texts an interpreter reports.
struct Errors {
    std::string text;
    static void Collect(void* self, const char* format, va_list args) {
        char buf[1024];
        std::vsnprintf(buf, sizeof buf, format, args);
        static_cast<Errors*>(self)->text += buf;
    }
};

// A model, options reporting into `errors`, and an interpreter over them.
struct Loaded {
    explicit Loaded(const std::vector<uint8_t>& bytes, int threads = 1, TfLiteDelegate* d = nullptr)
        : data(bytes) {
        model = TfLiteModelCreate(data.data(), data.size());
        options = TfLiteInterpreterOptionsCreate();
        TfLiteInterpreterOptionsSetErrorReporter(options, &Errors::Collect, &errors);
        TfLiteInterpreterOptionsSetNumThreads(options, threads);
        if (d) TfLiteInterpreterOptionsAddDelegate(options, d);
        if (model) interpreter = TfLiteInterpreterCreate(model, options);
    }
    ~Loaded() {
        TfLiteInterpreterDelete(interpreter);
        TfLiteInterpreterOptionsDelete(options);
        TfLiteModelDelete(model);
    }
    std::vector<float> Run(const std::vector<float>& in) {
        TfLiteTensor* t = TfLiteInterpreterGetInputTensor(interpreter, 0);
        EXPECT_EQ(TfLiteTensorCopyFromBuffer(t, in.data(), in.size() * 4), kTfLiteOk);
        EXPECT_EQ(TfLiteInterpreterInvoke(interpreter), kTfLiteOk);
        const TfLiteTensor* o = TfLiteInterpreterGetOutputTensor(interpreter, 0);
        std::vector<float> out(TfLiteTensorByteSize(o) / 4);
        EXPECT_EQ(TfLiteTensorCopyToBuffer(o, out.data(), out.size() * 4), kTfLiteOk);
        return out;
    }
    std::vector<uint8_t> data;
    Errors errors;
    TfLiteModel* model = nullptr;
    TfLiteInterpreterOptions* options = nullptr;
    TfLiteInterpreter* interpreter = nullptr;
};

Shape Dims(const TfLiteTensor* t) {
    Shape s;
    for (int32_t d = 0; d < TfLiteTensorNumDims(t); ++d) s.push_back(TfLiteTensorDim(t, d));
    return s;
}

TEST(TfLiteCApiTest, MalformedFilesAreRefusedWithoutCrashing) {
    const std::vector<uint8_t> good = ConvPool({1, 6, 6, 3}).Build();
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
        std::vector<uint8_t>(64, 0xff),
    };
    std::vector<uint8_t> wrongId = good;
    wrongId[4] = 'X';
    bad.push_back(wrongId);
    testing::internal::CaptureStderr();
    for (const auto& bytes : bad) {
        EXPECT_EQ(TfLiteModelCreate(bytes.data(), bytes.size()), nullptr);
    }
    // Every single-byte corruption is either refused or yields a model that runs or fails
    // cleanly; none may crash or read out of bounds.
    const std::vector<float> in = Values(3, 108);
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> bytes = good;
        bytes[i] ^= 0x5a;
        Loaded m(bytes);
        if (m.interpreter && TfLiteInterpreterAllocateTensors(m.interpreter) == kTfLiteOk) {
            TfLiteTensor* t = TfLiteInterpreterGetInputTensor(m.interpreter, 0);
            if (TfLiteTensorCopyFromBuffer(t, in.data(), in.size() * 4) == kTfLiteOk) {
                TfLiteInterpreterInvoke(m.interpreter);
            }
        }
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("flatbuffer verification failed"), std::string::npos);
    EXPECT_NE(err.find("no \"TFL3\" identifier"), std::string::npos);
}

TEST(TfLiteCApiTest, ModelsTheInterpreterCannotRunFailWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(TfLiteModelBuilder&)> build;
        bool createFails;       // else AllocateTensors fails
        std::string reason;
    };
    const Case cases[] = {
        {"unknown operator",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             b.Output(b.RawLayer(42, {x, x}, {1, 4}, "q"));
         },
         true, "operator DIV (version 1) is not supported by this interpreter"},
        {"uint8 tensor",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("bytes", {1, 4}, TfLiteModelBuilder::TensorType::UInt8);
             b.Output(b.RawLayer(19, {x}, {1, 4}, "r"));
         },
         false, "tensor \"bytes\" has type UINT8; only float32 tensors run here"},
        {"shape that is not a constant",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             int s = b.Input("shape", {2}, TfLiteModelBuilder::TensorType::Int32);
             b.Output(b.RawLayer(22, {x, s}, {2, 2}, "r"));
         },
         false, "tensor \"shape\" has type INT32; only float32 tensors run here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLiteModelBuilder b(c.name);
        c.build(b);
        Loaded m(b.Build());
        ASSERT_NE(m.model, nullptr);
        if (c.createFails) {
            EXPECT_EQ(m.interpreter, nullptr);
        } else {
            ASSERT_NE(m.interpreter, nullptr);
            EXPECT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteError);
            EXPECT_EQ(TfLiteInterpreterInvoke(m.interpreter), kTfLiteError);
        }
        EXPECT_NE(m.errors.text.find(c.reason), std::string::npos) << m.errors.text;
    }
}

TEST(TfLiteCApiTest, ResizedInputGivesTheSameResultsAsAModelOfThatSize) {
    Loaded small(ConvPool({1, 6, 6, 3}).Build());
    Loaded large(ConvPool({1, 10, 7, 3}).Build());
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(small.interpreter), kTfLiteOk);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(large.interpreter), kTfLiteOk);
    const int dims[] = {1, 10, 7, 3};
    ASSERT_EQ(TfLiteInterpreterResizeInputTensor(small.interpreter, 0, dims, 4), kTfLiteOk);
    // Invoking before the tensors are allocated again is refused.
    EXPECT_EQ(TfLiteInterpreterInvoke(small.interpreter), kTfLiteError);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(small.interpreter), kTfLiteOk);
    const TfLiteTensor* out = TfLiteInterpreterGetOutputTensor(small.interpreter, 0);
    EXPECT_EQ(Dims(out), (Shape{1, 5, 4, 5}));
    EXPECT_EQ(TfLiteTensorByteSize(out), 100u * 4);
    const std::vector<float> in = Values(4, 210);
    EXPECT_EQ(small.Run(in), large.Run(in));

    const int flat[] = {1, 210};
    ASSERT_EQ(TfLiteInterpreterResizeInputTensor(small.interpreter, 0, flat, 2), kTfLiteOk);
    EXPECT_EQ(TfLiteInterpreterAllocateTensors(small.interpreter), kTfLiteError);
    EXPECT_NE(small.errors.text.find("the input must have 4 dimensions"), std::string::npos);
}

TEST(TfLiteCApiTest, CopiesMustMatchTheTensorSize) {
    Loaded m(ConvPool({1, 6, 6, 3}).Build());
    TfLiteTensor* in = TfLiteInterpreterGetInputTensor(m.interpreter, 0);
    std::vector<float> buf(108);
    // Not allocated yet: no storage to copy into.
    EXPECT_EQ(TfLiteTensorCopyFromBuffer(in, buf.data(), 432), kTfLiteError);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteOk);
    EXPECT_EQ(TfLiteTensorCopyFromBuffer(in, buf.data(), 431), kTfLiteError);
    EXPECT_EQ(TfLiteTensorCopyFromBuffer(in, buf.data(), 432), kTfLiteOk);
    EXPECT_EQ(TfLiteInterpreterGetInputTensor(m.interpreter, 1), nullptr);
    EXPECT_EQ(TfLiteInterpreterGetOutputTensor(m.interpreter, -1), nullptr);
}

TEST(TfLiteCApiTest, GpuDelegateIsUnavailableAndDelegatesAreRefused) {
    TfLiteGpuDelegateOptionsV2 options = TfLiteGpuDelegateOptionsV2Default();
    testing::internal::CaptureStderr();
    EXPECT_EQ(TfLiteGpuDelegateV2Create(&options), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no GPU"), std::string::npos);
    int fake = 0;
    Loaded m(ConvPool({1, 6, 6, 3}).Build(), 1, reinterpret_cast<TfLiteDelegate*>(&fake));
    EXPECT_EQ(m.interpreter, nullptr);
    EXPECT_NE(m.errors.text.find("delegates cannot be applied"), std::string::npos);
}

TEST(TfLiteCApiTest, ThreadsSplitTheConvolutionsWithoutChangingResults) {
    TfLiteModelBuilder b = ConvPool({2, 33, 18, 3});
    const std::vector<float> in = Values(5, 2 * 33 * 18 * 3);
    Loaded one(b.Build(), 1);
    Loaded four(b.Build(), 4);
    EXPECT_EQ(KvarTfLiteInterpreterGetNumThreads(one.interpreter), 1);
    EXPECT_EQ(KvarTfLiteInterpreterGetNumThreads(four.interpreter), 4);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(one.interpreter), kTfLiteOk);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(four.interpreter), kTfLiteOk);
    std::vector<float> expected = one.Run(in);
    for (int run = 0; run < 3; ++run) EXPECT_EQ(four.Run(in), expected);
}

}  // namespace
