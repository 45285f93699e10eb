#include "sdk/quillbex/Native.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/Core.h"
#include "sdk/quillbex/Environment.h"
#include "sdk/quillbex/Stream.h"
#include "sdk/quillbex/testing/StandIn.h"

namespace Quillbex {
namespace {

using Testing::StandIn;

class NativeTest : public ::testing::Test {
protected:
    StandIn& standIn_ = StandIn::Reset();
};

TEST_F(NativeTest, AnyNonZeroStatusFailsWithExactlyOneLastErrorRead) {
    Core core;
    const auto stream = core.OpenStream("test_stream");
    for (const std::int32_t status : {5, -3, 1, -1}) {
        SCOPED_TRACE(status);
        const StandIn::Fault fault{status,        ErrorLevel::Fatal, ErrorCause::HardwareError,
                                   "sensor gone", "stream",          "trace line"};
        standIn_.FailEntry("quillbex_stream_start", 1, &fault);
        const auto readsBefore = standIn_.Calls("quillbex_get_last_error");
        try {
            stream->Start();
            FAIL() << "started";
        } catch (const ApiException& error) {
            EXPECT_EQ(error.Message(), "sensor gone");
            EXPECT_STREQ(error.what(), "sensor gone");
            EXPECT_EQ(error.Level(), ErrorLevel::Fatal);
            EXPECT_EQ(error.Cause(), ErrorCause::HardwareError);
            EXPECT_EQ(error.Block(), "stream");
            EXPECT_EQ(error.Trace(), "trace line");
        }
        EXPECT_EQ(standIn_.Calls("quillbex_get_last_error"), readsBefore + 1);
        EXPECT_FALSE(stream->IsStarted()) << "a failed call leaves the object as it was";
    }
}

TEST_F(NativeTest, NullStatusTextsGiveNullTexts) {
    Core core;
    const StandIn::Fault fault{-1, ErrorLevel::Fail, ErrorCause::Busy};
    standIn_.RefuseOpen("test_stream", &fault);
    try {
        core.OpenStream("test_stream");
        FAIL() << "opened";
    } catch (const ApiException& error) {
        EXPECT_EQ(error.Message(), std::nullopt);
        EXPECT_EQ(error.Block(), std::nullopt);
        EXPECT_EQ(error.Trace(), std::nullopt);
        EXPECT_STREQ(error.what(), "");
        EXPECT_EQ(error.Level(), ErrorLevel::Fail);
        EXPECT_EQ(error.Cause(), ErrorCause::Busy);
    }
}

TEST_F(NativeTest, AnErrorKeepsItsTextsAfterTheFrameworkReusesItsOwn) {
    Core core;
    const StandIn::Fault first{-1, ErrorLevel::Fail, ErrorCause::NotFound, "first", "b1", "t1"};
    standIn_.RefuseOpen("test_stream", &first);
    std::optional<ApiException> kept;
    try {
        core.OpenStream("test_stream");
    } catch (const ApiException& error) {
        kept.emplace(error);
    }
    ASSERT_TRUE(kept.has_value());
    // The next failure on this thread replaces the framework's texts.
    EXPECT_THROW(core.OpenStream("no_such_stream"), ApiException);
    EXPECT_EQ(kept->Message(), "first");
    EXPECT_EQ(kept->Block(), "b1");
    EXPECT_EQ(kept->Trace(), "t1");
}

TEST_F(NativeTest, OutParametersAreNotReadAfterAFailure) {
    // The stand-in writes non-zero junk into out-parameters of calls that it fails.
    const StandIn::Fault fault;
    standIn_.FailEntry("quillbex_core_init", 1, &fault);
    EXPECT_THROW(Core{}, ApiException);
    EXPECT_EQ(standIn_.Counters().cores_open, 0u);

    Core core;
    standIn_.FailEntry("quillbex_core_open_stream", 1, &fault);
    EXPECT_THROW(core.OpenStream("test_stream"), ApiException);
    core.Dispose();
    EXPECT_EQ(standIn_.Calls("quillbex_core_close_stream"), 0u)
        << "no stream object was made from the junk handle";

    std::uint32_t count = 7;
    standIn_.FailEntry("quillbex_stream_get_property_count", 1, &fault);
    EXPECT_NE(Native::StreamGetPropertyCount(1, count), 0);
    EXPECT_EQ(count, 0u) << "zeroed before the call, not read after it";
}

TEST_F(NativeTest, FileSearchPathReachesTheFramework) {
    Environment::SetQuillbexFilePath("/cache/xml:/data/recordings");
    EXPECT_EQ(standIn_.FileSearchPath(), "/cache/xml:/data/recordings");
    Environment::SetQuillbexFilePath(std::nullopt);
    EXPECT_EQ(standIn_.FileSearchPath(), "");
    const StandIn::Fault fault{-1, ErrorLevel::Fail, ErrorCause::PermissionDenied, "no access"};
    standIn_.FailEntry("quillbex_set_file_search_path", 1, &fault);
    EXPECT_THROW(Environment::SetQuillbexFilePath("/x"), ApiException);
}

TEST(PtrToStringTest, NullGivesNullTextAnythingElseItsUtf8) {
    EXPECT_EQ(Native::PtrToString(nullptr), std::nullopt);
    EXPECT_EQ(Native::PtrToString(""), "");
    EXPECT_EQ(Native::PtrToString("d\xC3\xA9pth"), "d\xC3\xA9pth");
}

}  // namespace
}  // namespace Quillbex
