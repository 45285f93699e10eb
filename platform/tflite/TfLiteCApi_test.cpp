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

// The shape tests compare models built separately from the same seeds, so a seed has to give the
// same values on each call.
std::vector<float> Values(uint32_t seed, size_t n) {
    return KvarTools::TfLiteModelDescription::RandomValues(seed, n, -1.0f, 1.0f);
}

// A 3x3 convolution (SAME, RELU) of 3 to 5 channels, then a 2x2 max pool of stride 2.
TfLiteModelBuilder ConvPool(const Shape& input) {
    TfLiteModelBuilder b("conv pool");
    int x = b.Input("input", input);
    // 135 is 5 output channels times a 3x3 window times 3 input channels, and the 5 biases are one
    // per output channel. Nothing here depends on the image size, so the same weights serve any
    // height and width.
    int w = b.Constant("w", {5, 3, 3, 3}, Values(1, 135));
    int bias = b.Constant("b", {5}, Values(2, 5));
    OpParams conv;
    conv.activation = Activation::Relu;
    int c = b.Layer(OpKind::Conv2D, {x, w, bias}, conv, "conv");
    OpParams pool;
    // The padding stays at its default, which rounds odd sizes up: an image 7 wide comes out 4
    // wide.
    pool.filterW = pool.filterH = pool.strideW = pool.strideH = 2;
    b.Output(b.Layer(OpKind::MaxPool2D, {c}, pool, "out"));
    return b;
}

// Collects the texts an interpreter reports.
struct Errors {
    std::string text;
    // `self` is the pointer registered together with this function. Texts are appended without a
    // separator and cut at 1023 characters, so tests look for a part of the text instead of
    // comparing the whole.
    static void Collect(void* self, const char* format, va_list args) {
        char buf[1024];
        std::vsnprintf(buf, sizeof buf, format, args);
        static_cast<Errors*>(self)->text += buf;
    }
};

// A model, options reporting into `errors`, and an interpreter over them.
struct Loaded {
    // Tensors are not allocated here, so a test can check that step itself. If the model is
    // refused, `interpreter` stays null, and `errors` holds only what went through the reporter.
    explicit Loaded(const std::vector<uint8_t>& bytes, int threads = 1, TfLiteDelegate* d = nullptr)
        : data(bytes) {
        // The model is created over the member copy and not over the caller's vector, which is
        // often a temporary such as the result of Build().
        model = TfLiteModelCreate(data.data(), data.size());
        options = TfLiteInterpreterOptionsCreate();
        // The options now hold the address of this object's `errors`, so a Loaded has to stay
        // where it was constructed.
        TfLiteInterpreterOptionsSetErrorReporter(options, &Errors::Collect, &errors);
        TfLiteInterpreterOptionsSetNumThreads(options, threads);
        if (d) TfLiteInterpreterOptionsAddDelegate(options, d);
        if (model) interpreter = TfLiteInterpreterCreate(model, options);
    }
    ~Loaded() {
        // The interpreter goes first because it was made from the other two. `data` and `errors`
        // are members, so they are still alive while these calls run.
        TfLiteInterpreterDelete(interpreter);
        TfLiteInterpreterOptionsDelete(options);
        TfLiteModelDelete(model);
    }
    // Needs a successful AllocateTensors and an input of exactly the tensor's size. The checks are
    // EXPECT and not ASSERT because ASSERT can only be used in a function that returns void.
    std::vector<float> Run(const std::vector<float>& in) {
        TfLiteTensor* t = TfLiteInterpreterGetInputTensor(interpreter, 0);
        EXPECT_EQ(TfLiteTensorCopyFromBuffer(t, in.data(), in.size() * 4), kTfLiteOk);
        EXPECT_EQ(TfLiteInterpreterInvoke(interpreter), kTfLiteOk);
        const TfLiteTensor* o = TfLiteInterpreterGetOutputTensor(interpreter, 0);
        // The length comes from the tensor and not from the model's description, so this also
        // works after the input was resized.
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

// Reads the shape through the C API, so that it can be compared with a Shape literal.
Shape Dims(const TfLiteTensor* t) {
    Shape s;
    for (int32_t d = 0; d < TfLiteTensorNumDims(t); ++d) s.push_back(TfLiteTensorDim(t, d));
    return s;
}

TEST(TfLiteCApiTest, MalformedFilesAreRefusedWithoutCrashing) {
    const std::vector<uint8_t> good = ConvPool({1, 6, 6, 3}).Build();
    // An empty file, a file cut in half, and 64 bytes of 0xff whose offsets point far outside the
    // buffer.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
        std::vector<uint8_t>(64, 0xff),
    };
    std::vector<uint8_t> wrongId = good;
    // A FlatBuffer keeps its file identifier in bytes 4 to 7, after the root offset, so this turns
    // "TFL3" into "XFL3" and leaves the rest intact.
    wrongId[4] = 'X';
    bad.push_back(wrongId);
    // TfLiteModelCreate takes no error reporter, so its reasons are read from standard error. The
    // capture also covers the corruption loop below, which would otherwise flood the test log.
    testing::internal::CaptureStderr();
    for (const auto& bytes : bad) {
        EXPECT_EQ(TfLiteModelCreate(bytes.data(), bytes.size()), nullptr);
    }
    // Every single-byte corruption is either refused or yields a model that runs or fails
    // cleanly; none may crash or read out of bounds.
    const std::vector<float> in = Values(3, 108);
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> bytes = good;
        // XOR with a non-zero value changes the byte whatever it held: 0x00 becomes 0x5a and 0x5a
        // becomes 0x00.
        bytes[i] ^= 0x5a;
        Loaded m(bytes);
        if (m.interpreter && TfLiteInterpreterAllocateTensors(m.interpreter) == kTfLiteOk) {
            TfLiteTensor* t = TfLiteInterpreterGetInputTensor(m.interpreter, 0);
            // The flipped byte may have changed the input's shape, in which case the 432 bytes no
            // longer match and the invocation is skipped. The status of the invocation is not
            // checked, since both outcomes are allowed.
            if (TfLiteTensorCopyFromBuffer(t, in.data(), in.size() * 4) == kTfLiteOk) {
                TfLiteInterpreterInvoke(m.interpreter);
            }
        }
    }
    std::string err = testing::internal::GetCapturedStderr();
    // The text was gathered over both loops, so these checks show that each reason was given at
    // least once, not which file caused it.
    EXPECT_NE(err.find("flatbuffer verification failed"), std::string::npos);
    EXPECT_NE(err.find("no \"TFL3\" identifier"), std::string::npos);
}

TEST(TfLiteCApiTest, ModelsTheInterpreterCannotRunFailWithTheReason) {
    // `build` fills an empty builder, and `reason` is a part of the text that must be reported,
    // whether by the reader or by the interpreter.
    struct Case {
        const char* name;
        std::function<void(TfLiteModelBuilder&)> build;
        bool createFails;       // else AllocateTensors fails
        std::string reason;
    };
    const Case cases[] = {
        {"operators not run here, all named at once",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             // RawLayer takes the operator code and the output shape as given, so a model can name
             // operators that have no OpKind. Code 131 appears at both ends of the chain and must
             // be reported once, as "x2", in the order of first use.
             int g = b.RawLayer(131, {x}, {1, 4}, "rfft");
             int l = b.RawLayer(16, {g}, {1, 4}, "lstm");
             int c = b.RawLayer(32, {l}, {1, 4}, "custom", {}, "FancyOp");
             b.Output(b.RawLayer(131, {c}, {1, 4}, "rfft2"));
         },
         true, "the model uses operators this interpreter does not run: RFFT2D (version 1) x2, "
               "LSTM (version 1), custom \"FancyOp\""},
        {"operator code beyond the names known",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             b.Output(b.RawLayer(203, {x}, {1, 4}, "dilate"));
         },
         true, "does not run: DILATE (version 1)"},
        {"float16 constant read without DEQUANTIZE",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {4});
             // The half constant goes straight into the addition. Creation succeeds, and the type
             // is refused only when tensors are allocated.
             int h = b.ConstantFloat16("half", {4}, {1, 2, 3, 4});
             b.Output(b.RawLayer(0, {x, h}, {4}, "sum"));
         },
         false, "tensor \"half\" has type FLOAT16; only float32 tensors run here"},
        {"DEQUANTIZE of a computed tensor",
         [](TfLiteModelBuilder& b) {
             // Conversion happens at load, when the values of a model input do not exist yet, so
             // this is refused at creation.
             int x = b.Input("x", {4});
             b.Output(b.RawLayer(6, {x}, {4}, "dq"));
         },
         true, "only constant inputs are converted here, \"x\" is computed"},
        {"sparse constant whose index leaves its axis",
         [](TfLiteModelBuilder& b) {
             TfLiteHost::Sparsity s;
             s.traversalOrder = {0, 1};
             // Level 0 is dense with 2 rows. Level 1 is sparse: segments {0, 1, 2} give row 0 the
             // entry 0 and row 1 the entry 1, at columns 3 and 9. Column 3 is the last of 4, so
             // only the 9 is out of range.
             s.axes = {{false, 2, {}, {}}, {true, 0, {0, 1, 2}, {3, 9}}};
             int w = b.RawSparseConstant("w", {2, 4}, s, {1.0f, 2.0f});
             b.Output(b.RawLayer(124, {w}, {2, 4}, "dense"));
         },
         true, "tensor \"w\" is sparse and cannot be read: its level 1 names coordinate 9 of 4"},
        {"uint8 tensor",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("bytes", {1, 4}, TfLiteModelBuilder::TensorType::UInt8);
             b.Output(b.RawLayer(19, {x}, {1, 4}, "r"));
         },
         false, "tensor \"bytes\" has type UINT8; only float32 tensors run here"},
        {"shape that is not a constant",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             // The target shape is a second model input instead of a constant. It is refused for
             // its INT32 type, as the expected text shows.
             int s = b.Input("shape", {2}, TfLiteModelBuilder::TensorType::Int32);
             b.Output(b.RawLayer(22, {x, s}, {2, 2}, "r"));
         },
         false, "tensor \"shape\" has type INT32; only float32 tensors run here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLiteModelBuilder b(c.name);
        c.build(b);
        // The capture has to start before the model is created, because the reader reports to
        // standard error while the interpreter reports to `errors`. The two are joined below, so
        // one search covers both.
        testing::internal::CaptureStderr();
        Loaded m(b.Build());
        m.errors.text += testing::internal::GetCapturedStderr();
        if (!m.model) {
            // Refused by the reader, which reports before any interpreter exists.
            EXPECT_TRUE(c.createFails);
        } else if (c.createFails) {
            EXPECT_EQ(m.interpreter, nullptr);
        } else {
            ASSERT_NE(m.interpreter, nullptr);
            EXPECT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteError);
            // After a failed allocation the interpreter must stay unusable and not run on tensors
            // that were only partly set up.
            EXPECT_EQ(TfLiteInterpreterInvoke(m.interpreter), kTfLiteError);
        }
        EXPECT_NE(m.errors.text.find(c.reason), std::string::npos) << m.errors.text;
    }
}

// Files found by mutating the test models, each of which once made a kernel read or write outside
// its tensors or hit undefined behaviour: all are refused with the reason, or run cleanly.
TEST(TfLiteCApiTest, HostileShapesAreRefusedBeforeAnyKernelRuns) {
    struct Case {
        const char* name;
        std::function<void(TfLiteModelBuilder&)> build;
        std::string reason;  // empty: the model is valid and must run
    };
    const Case cases[] = {
        {"PAD whose paddings wrap the output size",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 2, 2, 1});
             // The pads are {before, after} pairs, one per axis. Axis 1 would grow to 2 + 2 *
             // 0x7ffffff0 = 4294967266, which is -30 when kept in 32 bits.
             int pads = b.ConstantInt32("pads", {4, 2},
                                        {0, 0, 0x7ffffff0, 0x7ffffff0, 0, 0, 0, 0});
             b.Output(b.RawLayer(34, {x, pads}, {1, 4, 2, 1}, "out"));
         },
         "make the output too large"},
        {"ADD without its second input",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             // Index -1 marks an input that is left out. That is allowed for an optional bias, but
             // ADD needs both operands.
             b.Output(b.RawLayer(0, {x, -1}, {1, 4}, "out"));
         },
         "input 1 is missing"},
        {"RESIZE_BILINEAR of an empty image",
         [](TfLiteModelBuilder& b) {
             // The height is 0, so the 4x4 output would have no source pixel to sample from.
             int x = b.Input("x", {1, 0, 3, 2});
             int size = b.ConstantInt32("size", {2}, {4, 4});
             b.Output(b.RawLayer(23, {x, size}, {1, 4, 4, 2}, "out"));
         },
         "has no pixels"},
        {"DEPTHWISE_CONV_2D whose multiplier overflows",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4, 4, 4});
             int w = b.Constant("w", {1, 3, 3, 4}, Values(9, 36));
             OpParams p;
             // The wrapped product equals the 4 channels of the weights, so a comparison done in
             // 32 bits would accept this multiplier.
             p.depthMultiplier = 0x40000001;  // times 4 wraps to 4 in 32 bits
             b.Output(b.RawLayer(4, {x, w, -1}, {1, 4, 4, 4}, "out", p));
         },
         "depth multiplier 1073741825 does not fit the weights"},
        {"RESHAPE of an empty tensor",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {0, 4});
             // {0, 4} and {4, 0} both hold zero elements, so the reshape is valid and must run
             // without touching any data.
             int shape = b.ConstantInt32("shape", {2}, {4, 0});
             b.Output(b.Layer(OpKind::Reshape, {x, shape}, {}, "out"));
         },
         ""},
        {"MEAN over an axis outside the input",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 4});
             // The input has two axes, so only 0 and 1 lie inside it.
             int axes = b.ConstantInt32("axes", {1}, {7});
             b.Output(b.RawLayer(40, {x, axes}, {1}, "out"));
         },
         "axis 7 is outside the input [1,4]"},
        {"GATHER of an index outside the axis",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {3, 2});
             // Index 3 is the first one past an axis of size 3. It follows a valid 0, so checking
             // just the first index would miss it.
             int idx = b.ConstantInt32("idx", {2}, {0, 3});
             b.Output(b.RawLayer(36, {x, idx}, {2, 2}, "out"));
         },
         "index 3 is outside axis 0 of [3,2]"},
        {"TRANSPOSE_CONV whose window overflows",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 2, 2, 1});
             // This operator takes the output shape first and the image last, which is the order
             // RunTransposeConv reads.
             int shape = b.ConstantInt32("shape", {4}, {1, 4, 4, 1});
             int w = b.Constant("w", {1, 1, 1, 1}, {1.0f});
             OpParams p;
             p.strideW = p.strideH = 0x7fffffff;
             b.Output(b.RawLayer(67, {shape, w, x}, {1, 4, 4, 1}, "out", p));
         },
         "strides must be 1 to 65536"},
        {"MAX_POOL_2D over no channels with a wide window (once spun for minutes)",
         [](TfLiteModelBuilder& b) {
             // With VALID padding the output has (7 - 2) / 2 + 1 = 3 rows and (262144 - 8194) / 2
             // + 1 = 126976 columns per image. Visiting 16388 window cells at each position would
             // take minutes although there is no channel to compute.
             int x = b.Input("x", {11, 7, 262144, 0});
             OpParams p;
             p.padding = TfLiteHost::Padding::Valid;
             p.strideW = p.strideH = 2;
             p.filterW = 8194;
             p.filterH = 2;
             b.Output(b.Layer(OpKind::MaxPool2D, {x}, p, "out"));
         },
         ""},
        {"AVERAGE_POOL_2D whose window would take hours",
         [](TfLiteModelBuilder& b) {
             int x = b.Input("x", {1, 2048, 2048, 1});
             OpParams p;
             // 2048 x 2048 positions with a window of 2048 x 2048 cells make 2^44 steps before
             // clipping at the edges, far above the 2^36 named in the reason.
             p.filterW = p.filterH = 2048;
             b.Output(b.RawLayer(1, {x}, {1, 2048, 2048, 1}, "out", p));
         },
         "the operator would take more than 68719476736 steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfLiteModelBuilder b(c.name);
        c.build(b);
        Loaded m(b.Build());
        // Unlike in the table above, creation must succeed for each case here: bad shapes are
        // found by AllocateTensors, before a kernel can run. A failed ASSERT ends the whole test,
        // not just this case.
        ASSERT_NE(m.interpreter, nullptr) << m.errors.text;
        if (c.reason.empty()) {
            ASSERT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteOk) << m.errors.text;
            EXPECT_EQ(TfLiteInterpreterInvoke(m.interpreter), kTfLiteOk);
            continue;
        }
        EXPECT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteError);
        EXPECT_EQ(TfLiteInterpreterInvoke(m.interpreter), kTfLiteError);
        EXPECT_NE(m.errors.text.find(c.reason), std::string::npos) << m.errors.text;
    }
}

// Worked numbers: float16 weights come out exactly as the halves they hold, folded once at load
// (the interpreter keeps no DEQUANTIZE to run), and a sparse matrix lands where its indices say.
TEST(TfLiteCApiTest, Float16AndSparseConstantsGiveTheirExactValues) {
    TfLiteModelBuilder b("fp16 and sparse");
    int x = b.Input("x", {2, 4});
    // The values cover the limits of the format: 65504 is the largest finite half, 5.9604645e-8
    // (2^-24) the smallest positive one, and -2.5 is held exactly.
    int half = b.ConstantFloat16("half", {2, 4},
                                 {1.0f, -2.5f, 65504.0f, 5.9604645e-8f, 0.1f, 0.0f, -0.0f, 3.0f});
    int h = b.Layer(OpKind::Dequantize, {half}, {}, "h");
    TfLiteHost::Sparsity csr;
    csr.traversalOrder = {0, 1};
    // Segments {0, 2, 3} give row 0 the entries 0 and 1, at columns 1 and 3, and row 1 the entry
    // 2, at column 0. The dense matrix is {0, 10, 0, 20} over {30, 0, 0, 0}.
    csr.axes = {{false, 2, {}, {}}, {true, 0, {0, 2, 3}, {1, 3, 0}}};
    int s = b.RawSparseConstant("s", {2, 4}, csr, {10.0f, 20.0f, 30.0f});
    int d = b.Layer(OpKind::Densify, {s}, {}, "d");
    int sum = b.Layer(OpKind::Add, {x, h}, {}, "sum");
    b.Output(b.Layer(OpKind::Add, {sum, d}, {}, "out"));
    Loaded m(b.Build());
    ASSERT_NE(m.interpreter, nullptr) << m.errors.text;
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteOk) << m.errors.text;
    // With x all zero the output is just h + d, for example -2.5 + 10 = 7.5 in the second place.
    const std::vector<float> out = m.Run(std::vector<float>(8, 0.0f));
    // 0.1 is not a half: it is read as the nearest one, 0.0999755859375.
    const std::vector<float> expected = {1.0f, 7.5f, 65504.0f, 20.0f + 5.9604645e-8f,
                                         30.0999755859375f, 0.0f, 0.0f, 3.0f};
    // The comparison is exact, with no tolerance, except that -0 and 0 count as equal.
    EXPECT_EQ(out, expected);
}

TEST(TfLiteCApiTest, ResizedInputGivesTheSameResultsAsAModelOfThatSize) {
    Loaded small(ConvPool({1, 6, 6, 3}).Build());
    Loaded large(ConvPool({1, 10, 7, 3}).Build());
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(small.interpreter), kTfLiteOk);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(large.interpreter), kTfLiteOk);
    const int dims[] = {1, 10, 7, 3};
    // Only the input's shape changes here. The tensors computed from it keep their old sizes until
    // the next AllocateTensors.
    ASSERT_EQ(TfLiteInterpreterResizeInputTensor(small.interpreter, 0, dims, 4), kTfLiteOk);
    // Invoking before the tensors are allocated again is refused.
    EXPECT_EQ(TfLiteInterpreterInvoke(small.interpreter), kTfLiteError);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(small.interpreter), kTfLiteOk);
    const TfLiteTensor* out = TfLiteInterpreterGetOutputTensor(small.interpreter, 0);
    // 10 rows halve to 5, 7 columns round up to 4, and the convolution gives 5 channels: 100
    // floats.
    EXPECT_EQ(Dims(out), (Shape{1, 5, 4, 5}));
    EXPECT_EQ(TfLiteTensorByteSize(out), 100u * 4);
    const std::vector<float> in = Values(4, 210);
    // Both models carry the same weights because ConvPool uses fixed seeds, so the results must
    // match exactly.
    EXPECT_EQ(small.Run(in), large.Run(in));

    // The same 210 elements in two dimensions. The resize itself is accepted, and the
    // convolution's demand for four dimensions is checked only at allocation.
    const int flat[] = {1, 210};
    ASSERT_EQ(TfLiteInterpreterResizeInputTensor(small.interpreter, 0, flat, 2), kTfLiteOk);
    EXPECT_EQ(TfLiteInterpreterAllocateTensors(small.interpreter), kTfLiteError);
    EXPECT_NE(small.errors.text.find("the input must have 4 dimensions"), std::string::npos);
}

TEST(TfLiteCApiTest, CopiesMustMatchTheTensorSize) {
    Loaded m(ConvPool({1, 6, 6, 3}).Build());
    // The handle is fetched before the allocation and used again after it, so allocating must not
    // replace the tensor object.
    TfLiteTensor* in = TfLiteInterpreterGetInputTensor(m.interpreter, 0);
    std::vector<float> buf(108);
    // Not allocated yet: no storage to copy into.
    EXPECT_EQ(TfLiteTensorCopyFromBuffer(in, buf.data(), 432), kTfLiteError);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(m.interpreter), kTfLiteOk);
    // 108 floats are 432 bytes. One byte less is refused outright instead of being copied in part.
    EXPECT_EQ(TfLiteTensorCopyFromBuffer(in, buf.data(), 431), kTfLiteError);
    EXPECT_EQ(TfLiteTensorCopyFromBuffer(in, buf.data(), 432), kTfLiteOk);
    // The model has one input and one output, so index 1 is just past the end, and a negative
    // index must give null too.
    EXPECT_EQ(TfLiteInterpreterGetInputTensor(m.interpreter, 1), nullptr);
    EXPECT_EQ(TfLiteInterpreterGetOutputTensor(m.interpreter, -1), nullptr);
}

TEST(TfLiteCApiTest, GpuDelegateIsUnavailableAndDelegatesAreRefused) {
    TfLiteGpuDelegateOptionsV2 options = TfLiteGpuDelegateOptionsV2Default();
    testing::internal::CaptureStderr();
    EXPECT_EQ(TfLiteGpuDelegateV2Create(&options), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no GPU"), std::string::npos);
    // Only a non-null address is needed, as Loaded skips a null delegate. The int is no delegate,
    // so the refusal must come without reading through the pointer.
    int fake = 0;
    Loaded m(ConvPool({1, 6, 6, 3}).Build(), 1, reinterpret_cast<TfLiteDelegate*>(&fake));
    EXPECT_EQ(m.interpreter, nullptr);
    EXPECT_NE(m.errors.text.find("delegates cannot be applied"), std::string::npos);
}

TEST(TfLiteCApiTest, ThreadsSplitTheConvolutionsWithoutChangingResults) {
    // The sizes do not divide evenly by 4 threads: 33 rows, 66 over both images, and 18 columns.
    // The parts therefore differ in length, which is where a wrong bound would show.
    TfLiteModelBuilder b = ConvPool({2, 33, 18, 3});
    const std::vector<float> in = Values(5, 2 * 33 * 18 * 3);
    Loaded one(b.Build(), 1);
    Loaded four(b.Build(), 4);
    EXPECT_EQ(KvarTfLiteInterpreterGetNumThreads(one.interpreter), 1);
    EXPECT_EQ(KvarTfLiteInterpreterGetNumThreads(four.interpreter), 4);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(one.interpreter), kTfLiteOk);
    ASSERT_EQ(TfLiteInterpreterAllocateTensors(four.interpreter), kTfLiteOk);
    std::vector<float> expected = one.Run(in);
    // Results must be bit for bit those of one thread. Repeating the run also checks that the
    // workers can be used again after a finished job.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(four.Run(in), expected);
}

}  // namespace
