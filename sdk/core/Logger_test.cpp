/*
 * Checks how the level file, the platform and the message level together decide what reaches the
 * console. The fixture supplies a temporary device root, so phone paths can be written freely, and
 * the tests build new loggers after each change because a logger reads its level only in its
 * constructor. Tests that switch the platform set it back to Android before they end.
 */
#include "sdk/core/Logger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "sdk/core/SdkLog.h"

namespace Vantrix::V0 {
namespace {

class LoggerTest : public ::testing::Test {
protected:
    // The folder has to exist before the file is written. The fatal assertions end only this
    // helper, not the test that called it.
    void WriteLevelFile(const std::string& text) {
        ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(std::string(Logger::SettingsFilePath), text));
    }
    Engine::Testing::TempDeviceRoot root_;
};

TEST_F(LoggerTest, LevelFileSelectsTheLevel) {
    struct Case {
        const char* file;  // nullptr = no file
        LogLevel expected;
    } cases[] = {
        {nullptr, LogLevel::Silent},
        {"", LogLevel::Silent},
        {"LogLevel=Debug", LogLevel::Debug},
        {"LOGLEVEL=VERBOSE\nloglevel=error", LogLevel::Verbose},
        {"loglevel=info\r\n", LogLevel::Info},
        {"loglevel=warn", LogLevel::Warn},
        {"loglevel=error", LogLevel::Error},
        {"loglevel=silent", LogLevel::Silent},
        {"LogLevel=Debug ", LogLevel::Silent},
        {" loglevel=debug", LogLevel::Silent},
        {"\nloglevel=debug", LogLevel::Silent},
        {"loglevel=trace", LogLevel::Silent},
    };
    // One root serves all cases, so the previous case's file is deleted first; otherwise the "no
    // file" case would depend on its place in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        Engine::DeviceFiles::Delete(std::string(Logger::SettingsFilePath));
        if (c.file) WriteLevelFile(c.file);
        // A temporary logger per case, since an existing one would keep the level it started with.
        EXPECT_EQ(Logger().LogLevel(), c.expected);
    }
}

TEST_F(LoggerTest, SymlinkedLevelFileIsIgnoredAndReported) {
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
    ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/data/local/tmp/real", "loglevel=verbose"));
    // Host() gives the real path behind a phone path, which the standard library needs to create
    // the link.
    std::filesystem::create_symlink(root_.Host("/data/local/tmp/real"),
                                    root_.Host(std::string(Logger::SettingsFilePath)));
    // The warning goes to the SDK-wide logger of the moment, which must be verbose to show it.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WindowsEditor);
    // Built while the platform is the editor, so the shared logger is Verbose and lets a Warn
    // through.
    SdkLog::Replace();
    // Back to the phone platform, because a desktop or editor logger returns before it looks at
    // the file and would not notice the link.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Engine::ConsoleCapture capture;
    EXPECT_EQ(Logger().LogLevel(), LogLevel::Silent);
    EXPECT_TRUE(capture.Contains("settings file /data/local/tmp/vantrix/config/"
                                 "vantrix_log_settingswas a symlink"));
    // Puts a phone-level logger back in the shared slot, so the verbose one does not carry over
    // into later tests.
    SdkLog::Replace();
}

TEST_F(LoggerTest, EditorAndDesktopLogEverything) {
    // The strictest message level in the file makes the difference visible: Verbose on desktop and
    // editor shows the file was not used, and Error on the phone shows it was.
    WriteLevelFile("loglevel=error");
    for (auto p : {Engine::RuntimePlatform::WindowsEditor, Engine::RuntimePlatform::OSXPlayer}) {
        Engine::Application::SetPlatform(p);
        EXPECT_EQ(Logger().LogLevel(), LogLevel::Verbose);
    }
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    EXPECT_EQ(Logger().LogLevel(), LogLevel::Error);
}

TEST_F(LoggerTest, WriteLogHonoursTheLevel) {
    WriteLevelFile("loglevel=info");
    Logger logger;
    // With the threshold at Info (4), 2 and 3 fall below it and 4 to 6 pass. The values 1 and 7
    // are no enumerators: 1 lies under Verbose, 7 in the gap between Error (6) and Silent (8).
    struct Case {
        LogLevel level;
        bool written;
    } cases[] = {
        {LogLevel::Verbose, false}, {LogLevel::Debug, false}, {LogLevel::Info, true},
        {LogLevel::Warn, true},     {LogLevel::Error, true},  {LogLevel::Silent, false},
        {static_cast<LogLevel>(1), false}, {static_cast<LogLevel>(7), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        Engine::ConsoleCapture capture;
        EXPECT_EQ(logger.WriteLog(c.level, "message"), c.written);
        EXPECT_EQ(capture.Contains("message"), c.written);
    }
    Engine::ConsoleCapture capture;
    EXPECT_TRUE(logger.ForceWriteLog(LogLevel::Verbose, "forced"));
    EXPECT_TRUE(capture.Contains("forced"));
}

// No level file is written here, so the logger keeps Silent and even Error (6) stays below the
// threshold (8).
TEST_F(LoggerTest, SilentPhoneWritesNothing) {
    Logger logger;
    Engine::ConsoleCapture capture;
    EXPECT_FALSE(logger.WriteLog(LogLevel::Error, "x"));
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace Vantrix::V0
