#include "sdk/nn/NCSWrapper.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/zorvik/Nwrapper.h"
#include "sdk/nn/NativeCallException.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"
#include "tools/modelbuilder/TfLiteModelDescription.h"

namespace Zorvik {
namespace {

namespace fs = std::filesystem;
using KvarTools::TfLiteModelBuilder;
using TfLiteHost::OpKind;

std::vector<float> Values(uint32_t seed, size_t n) {
    return KvarTools::TfLiteModelDescription::RandomValues(seed, n, -1.0f, 1.0f);
}

// Models written once per test program: a batch-2 dense layer, a network without inputs, a
// malformed file and a network with an operator the runtime does not have.
class NCSWrapperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "kvar_ncswrap_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;

        TfLiteModelBuilder batch2("gesture-like");
        int x = batch2.Input("pose", {2, 52});
        int w = batch2.Constant("w", {4, 52}, weights_ = Values(1, 208));
        int b = batch2.Constant("b", {4}, bias_ = Values(2, 4));
        batch2.Output(batch2.Layer(OpKind::FullyConnected, {x, w, b}, {}, "scores"));
        batch2.Save(Path("batch2"));

        TfLiteModelBuilder constant("no inputs");
        int a = constant.Constant("a", {3}, {1, 2, 3});
        int c = constant.Constant("c", {3}, {10, 20, 30});
        constant.Output(constant.Layer(OpKind::Add, {a, c}, {}, "sum"));
        constant.Save(Path("noinput"));

        std::ofstream(Path("malformed"), std::ios::binary) << "TFL3 certainly not a model";

        TfLiteModelBuilder unknown("lstm");
        int d = unknown.Input("x", {1, 4});
        unknown.Output(unknown.RawLayer(16 /* LSTM */, {d}, {1, 4}, "q"));
        unknown.Save(Path("unknown_op"));
    }

    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static std::string Path(const std::string& stem) { return dir_ + "/" + stem + ".tflite"; }

    // The expected scores of batch element `row` of the batch-2 model.
    static std::vector<float> Dense(const std::vector<float>& in) {
        std::vector<float> out(4);
        for (int u = 0; u < 4; ++u) {
            out[u] = bias_[u];
            for (int k = 0; k < 52; ++k) out[u] += weights_[u * 52 + k] * in[k];
        }
        return out;
    }

    static std::string dir_;
    static std::vector<float> weights_;
    static std::vector<float> bias_;
};

std::string NCSWrapperTest::dir_;
std::vector<float> NCSWrapperTest::weights_;
std::vector<float> NCSWrapperTest::bias_;

TEST_F(NCSWrapperTest, LayerInfoDividesByTheBatchSize) {
    NCSWrapper net;
    net.CreateContext(Path("batch2"), NCSWRAP_EXEC_MODE_CPU);
    NCSWrapLayerInfoS in = net.GetInputLayerInfo();
    EXPECT_EQ(in.layerNum, 1);
    EXPECT_EQ(in.layerName, std::vector<std::string>{"pose"});
    EXPECT_EQ(in.wholeArrayNum, std::vector<int32_t>{104});
    EXPECT_EQ(in.dataArrayNum, std::vector<int32_t>{52});
    EXPECT_EQ(in.dimensionNum, std::vector<int32_t>{2});
    EXPECT_EQ(in.shapeData, (std::vector<std::vector<int32_t>>{{2, 52}}));
    NCSWrapLayerInfoS out = net.GetOutputLayerInfo();
    EXPECT_EQ(out.layerName, std::vector<std::string>{"scores"});
    EXPECT_EQ(out.wholeArrayNum, std::vector<int32_t>{8});
    EXPECT_EQ(out.dataArrayNum, std::vector<int32_t>{4});
    EXPECT_EQ(out.shapeData, (std::vector<std::vector<int32_t>>{{2, 4}}));
}

TEST_F(NCSWrapperTest, NetworkWithoutInputsHasNoInputLayers) {
    NCSWrapper net;
    net.CreateContext(Path("noinput"), NCSWRAP_EXEC_MODE_CPU);
    NCSWrapLayerInfoS in = net.GetInputLayerInfo();
    EXPECT_EQ(in.layerNum, 0);
    EXPECT_TRUE(in.layerName.empty());
    EXPECT_TRUE(in.wholeArrayNum.empty());
    EXPECT_TRUE(in.dataArrayNum.empty());
    EXPECT_TRUE(in.dimensionNum.empty());
    EXPECT_TRUE(in.shapeData.empty());
    net.Forward();
    std::vector<float> sum(3);
    net.GetResultData(0, 0, 3, sum);
    EXPECT_EQ(sum, (std::vector<float>{11, 22, 33}));
}

TEST_F(NCSWrapperTest, ForwardPassRunsEachBatchElement) {
    NCSWrapper net;
    net.CreateContext(Path("batch2"), NCSWRAP_EXEC_MODE_CPU);
    const int32_t inLen = net.GetInputLayerInfo().dataArrayNum[0];
    const int32_t outLen = net.GetOutputLayerInfo().dataArrayNum[0];
    std::vector<float> first = Values(10, 52), second = Values(11, 52);
    std::vector<float> out(static_cast<size_t>(outLen));
    // Results before any forward pass are readable (the estimator primes the binding so).
    net.GetResultData(0, 0, outLen, out);
    net.SetForwardData(0, 0, inLen, first);
    net.SetForwardData(0, 1, inLen, second);
    net.Forward();
    for (int batch = 0; batch < 2; ++batch) {
        SCOPED_TRACE(batch);
        net.GetResultData(0, batch, outLen, out);
        std::vector<float> want = Dense(batch == 0 ? first : second);
        for (int u = 0; u < 4; ++u) EXPECT_NEAR(out[u], want[u], 1e-5f);
    }
}

// Every failing call: the library's status, the exception's code and the prefixed message, and
// the same message on standard error.
TEST_F(NCSWrapperTest, EachFailureCarriesItsStatusAndPrefix) {
    struct Case {
        const char* name;
        std::function<void(NCSWrapper&)> call;
        int32_t code;
        std::string message;
    };
    const std::string missing = dir_ + "/missing.tflite";
    std::vector<float> in(52), big(60), out(4);
    auto open = [](NCSWrapper& n) { n.CreateContext(Path("batch2"), NCSWRAP_EXEC_MODE_CPU); };
    const std::vector<Case> cases = {
        {"missing file", [&](NCSWrapper& n) { n.CreateContext(missing, NCSWRAP_EXEC_MODE_CPU); },
         NCSWRAP_ERROR_FILE_NOT_FOUND,
         "File not found:   Failed to CreateContext: zvkPath = " + missing +
             ", execMode = NCSWRAP_EXEC_MODE_CPU"},
        {"malformed file",
         [](NCSWrapper& n) { n.CreateContext(Path("malformed"), NCSWRAP_EXEC_MODE_CPU); },
         NCSWRAP_ERROR_ILLEGAL_NETWORK,
         "Illegal network:  Failed to CreateContext: zvkPath = " + Path("malformed") +
             ", execMode = NCSWRAP_EXEC_MODE_CPU"},
        {"unknown operator",
         [](NCSWrapper& n) { n.CreateContext(Path("unknown_op"), NCSWRAP_EXEC_MODE_CPU); },
         NCSWRAP_ERROR_NOT_SUPPORTED,
         "Not supported:    Failed to CreateContext: zvkPath = " + Path("unknown_op") +
             ", execMode = NCSWRAP_EXEC_MODE_CPU"},
        {"no CUDA executor",
         [](NCSWrapper& n) { n.CreateContext(Path("batch2"), NCSWRAP_EXEC_MODE_CUDA); },
         NCSWRAP_ERROR_EXECUTOR_NOT_FOUND,
         "Executor not found:   Failed to CreateContext: zvkPath = " + Path("batch2") +
             ", execMode = NCSWRAP_EXEC_MODE_CUDA"},
        {"unknown mode",
         [](NCSWrapper& n) {
             n.CreateContext(Path("batch2"), static_cast<NCSWrapExecModeT>(9));
         },
         NCSWRAP_ERROR_ILLEGAL_ARGUMENT,
         "Illegal argument: Failed to CreateContext: zvkPath = " + Path("batch2") +
             ", execMode = 9"},
        {"size the network does not take",
         [&](NCSWrapper& n) { open(n); n.SetForwardData(0, 0, 51, in); },
         NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH,
         "Buffer size unmatch to Network:   Failed to SetForwardData: layer index = 0, "
         "batch index = 0, size = 51"},
        {"layer out of range", [&](NCSWrapper& n) { open(n); n.SetForwardData(1, 0, 52, in); },
         NCSWRAP_ERROR_INDEX_OUT_OF_RANGE,
         "Index out of range:   Failed to SetForwardData: layer index = 1, batch index = 0, "
         "size = 52"},
        {"batch out of range", [&](NCSWrapper& n) { open(n); n.SetForwardData(0, 2, 52, in); },
         NCSWRAP_ERROR_INDEX_OUT_OF_RANGE,
         "Index out of range:   Failed to SetForwardData: layer index = 0, batch index = 2, "
         "size = 52"},
        {"size beyond the caller's buffer",
         [&](NCSWrapper& n) { open(n); n.SetForwardData(0, 0, 53, in); },
         NCSWRAP_ERROR_ILLEGAL_ARGUMENT,
         "Illegal argument: Failed to SetForwardData: layer index = 0, batch index = 0, "
         "size = 53"},
        {"result size", [&](NCSWrapper& n) { open(n); n.GetResultData(0, 1, 3, out); },
         NCSWRAP_ERROR_BUFFER_SIZE_UNMATCH,
         "Buffer size unmatch to Network:   Failed to GetResultData: layer index = 0, "
         "batch index = 1, size = 3"},
        {"forward without a context", [](NCSWrapper& n) { n.Forward(); },
         NCSWRAP_ERROR_ILLEGAL_CONTEXT, "Illegal context:  Failed to Forward"},
        {"layer info without a context", [](NCSWrapper& n) { n.GetOutputLayerInfo(); },
         NCSWRAP_ERROR_ILLEGAL_CONTEXT, "Illegal context:  Failed to GetBatchSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NCSWrapper net;
        testing::internal::CaptureStderr();
        try {
            c.call(net);
            ADD_FAILURE() << "no exception";
        } catch (const NCSWrapException& e) {
            EXPECT_EQ(e.errCode, c.code) << NCSWrapErrorName(e.errCode);
            EXPECT_EQ(e.errMsg, c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
        // The library may write its own reason first; the binding's line comes last.
        const std::string line = "[ncswrapper] Error:   " + c.message + "\n";
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(err.size() >= line.size() && err.compare(err.size() - line.size(),
                                                             line.size(), line) == 0)
            << err;
    }
}

// A stand-in library that records the calls it gets.
struct Fake {
    static inline std::vector<std::string> calls;
    static inline int32_t createStatus = 0;
    static int32_t Create(void** handle, const char*, int32_t) {
        calls.push_back("CreateContext");
        *handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(calls.size()));
        return createStatus;
    }
    static int32_t Free(void* handle) {
        calls.push_back("FreeContext " + std::to_string(reinterpret_cast<std::intptr_t>(handle)));
        return 0;
    }
    static std::shared_ptr<NativeLibrary> Library() {
        calls.clear();
        createStatus = 0;
        return std::make_shared<NativeLibrary>(
            "fake", std::map<std::string, void*>{
                        {"CreateContext", reinterpret_cast<void*>(&Fake::Create)},
                        {"FreeContext", reinterpret_cast<void*>(&Fake::Free)}});
    }
};

TEST(NCSWrapperContextTest, CreatingAgainFreesTheOldContextFirst) {
    {
        NCSWrapper net(Fake::Library());
        net.FreeContext();  // nothing held: no native call
        EXPECT_TRUE(Fake::calls.empty());
        net.CreateContext("a.tflite", NCSWRAP_EXEC_MODE_CPU);
        net.CreateContext("b.tflite", NCSWRAP_EXEC_MODE_CPU);
        EXPECT_EQ(net.m_handle, 3);
    }
    // ... and destruction frees the last one.
    EXPECT_EQ(Fake::calls, (std::vector<std::string>{"CreateContext", "FreeContext 1",
                                                     "CreateContext", "FreeContext 3"}));
}

TEST(NCSWrapperContextTest, UnknownStatusGivesCodeZeroAndNoPrefix) {
    NCSWrapper net(Fake::Library());
    Fake::createStatus = -99;
    testing::internal::CaptureStderr();
    try {
        net.CreateContext("m.tflite", NCSWRAP_EXEC_MODE_OPENCL_CPU);
        ADD_FAILURE() << "no exception";
    } catch (const NCSWrapException& e) {
        EXPECT_EQ(e.errCode, 0);
        EXPECT_EQ(e.errMsg,
                  "Failed to CreateContext: zvkPath = m.tflite, execMode = "
                  "NCSWRAP_EXEC_MODE_OPENCL_CPU");
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(net.m_handle, 0);
}

TEST(NCSWrapperContextTest, MissingLibraryOrEntryIsANativeCallFailure) {
    NCSWrapper noLibrary(std::make_shared<NativeLibrary>("kvar_no_such_library"));
    EXPECT_THROW(noLibrary.CreateContext("m.tflite", NCSWRAP_EXEC_MODE_CPU), NativeCallException);
    NCSWrapper noEntry(Fake::Library());
    EXPECT_THROW(noEntry.Forward(), NativeCallException);
}

TEST_F(NCSWrapperTest, DestructionFreesTheNativeContext) {
    void* handle = nullptr;
    {
        NCSWrapper net;
        net.CreateContext(Path("batch2"), NCSWRAP_EXEC_MODE_CPU);
        handle = reinterpret_cast<void*>(net.m_handle);
        int32_t batch = 0;
        EXPECT_EQ(::GetBatchSize(handle, &batch), NWRAP_STATUS_SUCCESS);
        EXPECT_EQ(batch, 2);
    }
    int32_t batch = 0;
    EXPECT_EQ(::GetBatchSize(handle, &batch), NWRAP_STATUS_ILLEGAL_CONTEXT);
}

class NCSWrapLogTest : public ::testing::Test {
protected:
    void TearDown() override {
        NCSWrapper::m_logLevel = NCSWrapper::NCSWRAP_LOG_ERROR | NCSWrapper::NCSWRAP_LOG_WARNING;
    }
};

TEST_F(NCSWrapLogTest, DefaultMaskWritesOnlyErrorsAndWarnings) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    NCSWrapper::NCSWrapLog(NCSWrapper::NCSWRAP_LOG_INFO, "dropped {0}", 1);
    NCSWrapper::NCSWrapLog(NCSWrapper::NCSWRAP_LOG_WARNING, "layer {0} of {1}, again {0}", 2, "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ncswrapper] Warning: layer 2 of x, again 2\n");
}

TEST_F(NCSWrapLogTest, DebugLinesGoToStandardOutputWhenEnabled) {
    NCSWrapper::m_logLevel |= NCSWrapper::NCSWRAP_LOG_DEBUG | NCSWrapper::NCSWRAP_LOG_BASIC;
    NCSWrapper net(Fake::Library());
    testing::internal::CaptureStdout();
    net.CreateContext("m.tflite", NCSWRAP_EXEC_MODE_CPU);
    NCSWrapper::NCSWrapLog(NCSWrapper::NCSWRAP_LOG_BASIC, "plain");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[ncswrapper] Debug:   Create: handle = 0000000000000001\n[ncswrapper] plain\n");
}

}  // namespace
}  // namespace Zorvik
