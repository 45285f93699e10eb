/*
 * Exercises the runtime on small model files written once for the suite into a temporary
 * directory. The tests cover buffer layout, batch resizing, thread count, the error for each kind
 * of failed construction and the release of handles. Inputs carry values that tell their plane and
 * position, so expected outputs can be computed from the index alone. The NNAPI bridge is shared
 * by the whole process, so the fixture resets it after each of its tests.
 */
#include "sdk/nn/TFLiteRuntime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/tflite/TfLiteHostApi.h"
#include "sdk/nn/NnApiDelegateBridge.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"

namespace TensorFlowLite {
namespace {

namespace fs = std::filesystem;
using KvarTools::TfLiteModelBuilder;
using TfLiteHost::OpKind;

// Models: a per-channel scale of a 1x2x3x4 picture (the output's plane c is 10^c times the
// input's, so any mix-up of the layouts shows), the same with batch 3 in the file, a model with
// an operator the interpreter lacks, one with a uint8 input, and a malformed file.
class TFLiteRuntimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "kvar_tfliteruntime_XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so the directory can be
        // taken from the pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (int batch : {1, 3}) {
            TfLiteModelBuilder b("scale");
            int x = b.Input("picture", {batch, 2, 3, 4});
            // Four factors against a last dimension of 4: one for each channel of the interleaved
            // picture.
            int k = b.Constant("k", {4}, {1, 10, 100, 1000});
            b.Output(b.Layer(OpKind::Mul, {x, k}, {}, "scaled"));
            b.Save(Path(batch == 1 ? "scale" : "scale_batch3"));
        }
        TfLiteModelBuilder unknown("lstm");
        int d = unknown.Input("x", {1, 4});
        unknown.Output(unknown.RawLayer(16 /* LSTM */, {d}, {1, 4}, "q"));
        unknown.Save(Path("unknown_op"));
        TfLiteModelBuilder bytes("bytes");
        int u = bytes.Input("u", {1, 4}, TfLiteModelBuilder::TensorType::UInt8);
        bytes.Output(bytes.RawLayer(19 /* RELU */, {u}, {1, 4}, "r"));
        bytes.Save(Path("uint8_input"));
        // The file exists and is not empty, so reading succeeds and the failure comes from
        // creating the model.
        std::ofstream(Path("malformed"), std::ios::binary) << std::string(64, 'x');
    }

    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void TearDown() override { NnApiDelegateBridge::Reset(); }

    static std::string Path(const std::string& stem) { return dir_ + "/" + stem + ".tflite"; }

    // Fills input 0 with plane-numbered values: element (c, p) = c * 100 + p.
    static void FillPlanar(TFLiteRuntime& rt) {
        std::vector<float>& in = rt.getInputBuffer()[0];
        // A plane has 2 * 3 = 6 positions, so index 13 is position 1 of plane 2 and gets 201. A
        // picture of another size needs another divisor.
        for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>((i / 6) * 100 + i % 6);
    }

    static std::string dir_;
};

std::string TFLiteRuntimeTest::dir_;

TEST_F(TFLiteRuntimeTest, ForwardTakesAndGivesChannelPlanarBuffers) {
    TFLiteRuntime rt(Path("scale"), TFLiteRuntime::EXEC_MODE_CPU, 1);
    ASSERT_EQ(rt.getInputBuffer().size(), 1u);
    FillPlanar(rt);
    // Copied before forward(), which reorders the input in place and would spoil the values the
    // outputs are compared with.
    const std::vector<float> planar = rt.getInputBuffer()[0];
    std::vector<std::vector<float>>& out = rt.forward();
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 24u);
    const float scale[4] = {1, 10, 100, 1000};
    // Element 13 holds 201 in plane 2, so 20100 is expected. The products are whole numbers that a
    // float holds exactly, hence the exact comparison.
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(out[0][i], planar[i] * scale[i / 6]) << i;
    // The same arrays on every call.
    EXPECT_EQ(&rt.forward(), &out);
}

TEST_F(TFLiteRuntimeTest, SecondForwardWithoutRewritingSeesInterleavedInput) {
    TFLiteRuntime rt(Path("scale"), TFLiteRuntime::EXEC_MODE_CPU, 1);
    FillPlanar(rt);
    std::vector<float> planar = rt.getInputBuffer()[0];
    // Must be a copy, because the second call overwrites the same output arrays.
    const std::vector<float> first = rt.forward()[0];
    // The first call left the input interleaved: element (p, c) at p * 4 + c.
    for (size_t p = 0; p < 6; ++p) {
        for (size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(rt.getInputBuffer()[0][p * 4 + c], planar[c * 6 + p]);
        }
    }
    // The second call takes these interleaved values for planar ones. Element 1 is now position 0
    // of plane 1, which is 100, so the second output has 100 there where the first had 1.
    std::vector<float> interleaved = rt.getInputBuffer()[0];
    std::vector<float> second = rt.forward()[0];
    const float scale[4] = {1, 10, 100, 1000};
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(second[i], interleaved[i] * scale[i / 6]) << i;
    EXPECT_NE(second, first);
}

TEST_F(TFLiteRuntimeTest, InputsAreResizedToBatchOneBeforeSizingTheBuffers) {
    TFLiteRuntime rt(Path("scale_batch3"), TFLiteRuntime::EXEC_MODE_CPU, 1);
    // The file's batch of 3 would give 72 elements; 24 is one picture of 2x3x4.
    EXPECT_EQ(rt.getInputBuffer()[0].size(), 24u);
    FillPlanar(rt);
    EXPECT_EQ(rt.forward()[0].size(), 24u);
    // The tensor inside the interpreter must have changed as well, not just the buffer's size.
    const TfLiteTensor* in = TfLiteInterpreterGetInputTensor(rt.Interpreter(), 0);
    EXPECT_EQ(TfLiteTensorDim(in, 0), 1);
}

TEST(TFLiteRuntimeLayoutTest, ReordersOnlyWithSeveralChannelsAndPositions) {
    struct Case {
        const char* name;
        std::vector<int> shape;
        bool reorders;
    };
    // Two dimensions leave no positions between batch and channels, so 4x3 stays as it is. The
    // last two shapes both come to 3 channels and 4 positions.
    const Case cases[] = {
        {"one channel", {1, 3, 4, 1}, false},
        {"one position", {1, 1, 1, 6}, false},
        {"two dimensions", {4, 3}, false},
        {"three dimensions", {1, 4, 3}, true},
        {"picture", {1, 2, 2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TensorInfo info;
        info.dims = static_cast<int>(c.shape.size());
        info.shape = c.shape;
        int n = 1;
        for (int d : c.shape) n *= d;
        std::vector<float> data(static_cast<size_t>(n));
        // The values are all different, so any reordering shows. For the shape 1x4x3, element 1
        // becomes 4, the first value of the second plane.
        for (int i = 0; i < n; ++i) data[i] = static_cast<float>(i);
        std::vector<float> nhwc = data;
        TFLiteRuntime::TransposeTensorData(nhwc, TFLiteRuntime::NCHW_TO_NHWC, info);
        EXPECT_EQ(nhwc != data, c.reorders);
        std::vector<float> back = nhwc;
        TFLiteRuntime::TransposeTensorData(back, TFLiteRuntime::NHWC_TO_NCHW, info);
        // The two directions undo each other, also where neither changes anything.
        EXPECT_EQ(back, data);
    }
}

#ifdef KVAR_TFLITE_HOST_RUNTIME
TEST_F(TFLiteRuntimeTest, ThreadCountIsSetOnlyFromTwoUp) {
    // 0 leads to null options and 1 to options without a count, and both are expected to run on
    // one thread. Only 4 reaches the call that sets the number.
    const struct {
        int threadsNum;
        int used;
    } cases[] = {{0, 1}, {1, 1}, {4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threadsNum);
        TFLiteRuntime rt(Path("scale"), TFLiteRuntime::EXEC_MODE_CPU, c.threadsNum);
        EXPECT_EQ(KvarTfLiteInterpreterGetNumThreads(rt.Interpreter()), c.used);
    }
}
#endif

TEST_F(TFLiteRuntimeTest, ConstructionFailuresNameTheirCause) {
    struct Case {
        const char* name;
        std::string path;
        int mode;
        std::string message;
    };
    // The cases stop Build at different steps: the mode switch, the model, the interpreter, the
    // resizing and allocation of inputs, and the two delegates. The last one needs the bridge in
    // its default state.
    const Case cases[] = {
        {"unknown mode", Path("scale"), 7, "Not supported mode: 7"},
        {"malformed file", Path("malformed"), 0, "Failed to create TensorFlowLite Model"},
        {"unknown operator", Path("unknown_op"), 0,
         "Failed to create TensorFlowLite Interpreter"},
        {"tensor that is not float", Path("uint8_input"), 0, "TensorFlowLite operation failed."},
        {"no GPU", Path("scale"), TFLiteRuntime::EXEC_MODE_GPU,
         "Failed to create TensorFlowLite GPU Delegate"},
        {"no NNAPI", Path("scale"), TFLiteRuntime::EXEC_MODE_NNAPI,
         "NNAPI is not available on this device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the library's own messages out of the test log. GoogleTest allows one capture at a
        // time, so each must be ended before the next pass begins.
        testing::internal::CaptureStderr();
        try {
            // The enum has int as its fixed underlying type, so a value without an enumerator,
            // such as 7, can be cast and reaches the default branch.
            TFLiteRuntime rt(c.path, static_cast<TFLiteRuntime::ExecMode>(c.mode), 1);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        testing::internal::GetCapturedStderr();
    }
    // A filesystem_error is also a runtime_error, so the handler above would not tell them apart;
    // here the exact type is checked, as its message varies between standard libraries.
    EXPECT_THROW(TFLiteRuntime(Path("missing"), TFLiteRuntime::EXEC_MODE_CPU, 1),
                 std::filesystem::filesystem_error);
}

TEST_F(TFLiteRuntimeTest, NnapiDelegateComesFromTheBridgeAndIsReleasedOnFailure) {
    // The installed functions refer to these locals, so they must not be called after this test;
    // the reset in TearDown drops them.
    std::vector<int64_t> deleted;
    NnApiDelegateBridge::Request seen;
    NnApiDelegateBridge::Install(
        [&](const NnApiDelegateBridge::Request& r) {
            seen = r;
            return int64_t{0x1234};
        },
        [&](int64_t handle) { deleted.push_back(handle); });
    testing::internal::CaptureStderr();
    // The host's interpreter runs on the CPU only, so it refuses the delegate.
    EXPECT_THROW(TFLiteRuntime(Path("scale"), TFLiteRuntime::EXEC_MODE_NNAPI, 0),
                 std::runtime_error);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.executionPreference, -1);
    EXPECT_FALSE(seen.acceleratorName || seen.cacheDir || seen.modelToken);
    EXPECT_EQ(seen.maxDelegatedPartitions, -1);
    // One entry shows that the failed constructor gave the handle back exactly once.
    EXPECT_EQ(deleted, std::vector<int64_t>{0x1234});
}

TEST_F(TFLiteRuntimeTest, DisposeReleasesEverythingOnce) {
    TFLiteRuntime rt(Path("scale"), TFLiteRuntime::EXEC_MODE_CPU, 1);
    rt.Dispose();
    EXPECT_EQ(rt.Interpreter(), nullptr);
    // Finds the handles already cleared, as does the destructor at the end of the test.
    rt.Dispose();
    EXPECT_THROW(rt.forward(), std::runtime_error);
}

}  // namespace
}  // namespace TensorFlowLite
