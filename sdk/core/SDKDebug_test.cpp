/*
 * Exercises the banner logger against a temporary device root, reading results from captured
 * console entries and from the debug file. The tests cover the banner of each log type, the record
 * format and order, the size limit, and the reports given when the file cannot be written or is
 * reached through a symbolic link.
 */
#include "sdk/core/SDKDebug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Vantrix::V0 {
namespace {

TEST(SDKDebug, BannersPerLogType) {
    Engine::Testing::TempDeviceRoot root;
    struct Case {
        LogType type;
        const char* expected;
        Engine::LogType console;
        bool saved;
    } cases[] = {
        {LogType::Log, "[KvAR |Log| Start]\r\nhello\r\n[KvAR |Log| End]\r\n", Engine::LogType::Log, false},
        {LogType::None, "[KvAR |Log| Start]\r\nhello\r\n[KvAR |Log| End]\r\n", Engine::LogType::Log, false},
        {LogType::Error, "[KvAR |Error| Start]\r\nhello\r\n[KvAR |Error| End]\r\n", Engine::LogType::Error, false},
        {LogType::Save, "[KvAR |Log| Start]\r\nhello\r\n[KvAR |Log| End]\r\n", Engine::LogType::Log, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Removes what an earlier case may have saved, so the existence check below speaks for
        // this case alone.
        Engine::DeviceFiles::Delete(SDKDebug::FilePath());
        Engine::ConsoleCapture capture;
        SDKDebug::Log("hello", c.type);
        auto entries = capture.Entries();
        // Exactly one entry also for Save: a successful file write adds nothing to the console.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].text, c.expected);
        EXPECT_EQ(entries[0].type, c.console);
        EXPECT_EQ(Engine::DeviceFiles::Exists(SDKDebug::FilePath()), c.saved);
    }
}

TEST(SDKDebug, SaveAppendsDatedLines) {
    Engine::Testing::TempDeviceRoot root;
    Engine::ConsoleCapture quiet;
    SDKDebug::Log("first", LogType::Save);
    SDKDebug::Log("second", LogType::Save);
    auto text = Engine::DeviceFiles::ReadAllText(SDKDebug::FilePath());
    ASSERT_TRUE(text);
    // Each record ends in "\r\n" plus a further "\n", so the pattern needs both line feeds.
    std::regex line(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d -- Save: (first|second)\r\n\n)");
    auto begin = std::sregex_iterator(text->begin(), text->end(), line);
    EXPECT_EQ(std::distance(begin, std::sregex_iterator()), 2) << *text;
    EXPECT_LT(text->find("first"), text->find("second"));
}

TEST(SDKDebug, RepeatedFailuresCannotGrowTheFileWithoutBound) {
    Engine::Testing::TempDeviceRoot root;
    Engine::ConsoleCapture quiet;
    std::string big(64 * 1024, 'x');
    // A record is 65536 bytes of text plus 32 of date, label and line ends, 65568 in all. Sixteen
    // make 1049088, just past the limit of 1048576, so the 17th and 33rd calls rotate first. The
    // end state is 8 records in the current file and 16 in the rotated one.
    for (int i = 0; i < 40; ++i) SDKDebug::Log(big, LogType::Save);
    auto host = root.Host(SDKDebug::FilePath());
    auto size = std::filesystem::file_size(host);
    auto rotated = std::filesystem::path(host.string() + ".1");
    // The limit may be passed by one record: big.size() covers its text and 64 leaves room for the
    // 32 bytes around it.
    EXPECT_LE(size, SDKDebug::kMaxFileBytes + big.size() + 64);
    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(rotated), SDKDebug::kMaxFileBytes + big.size() + 64);
}

TEST(SDKDebug, UnwritableFileIsReportedOnTheErrorLevel) {
    Engine::Testing::TempDeviceRoot root;
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory(SDKDebug::FilePath()));  // a folder in the way
    Engine::ConsoleCapture capture;
    SDKDebug::Log("x", LogType::Save);
    bool sawError = false;
    // The banner of a Save is an ordinary log entry, so an error entry here can only come from the
    // file step.
    for (const auto& e : capture.Entries()) sawError |= e.type == Engine::LogType::Error;
    EXPECT_TRUE(sawError);
}

TEST(SDKDebug, ADebugFileOrFolderLinkedOutsideTheDeviceRootReceivesNothing) {
    Engine::Testing::TempDeviceRoot root;
    // Any folder outside the phone's storage.
    const std::filesystem::path elsewhere = root.path().string() + "-outside";
    std::filesystem::create_directories(elsewhere);
    // Stands in for a file the logger must leave alone; its content is compared after each case.
    const auto victim = elsewhere / "victim.txt";
    std::ofstream(victim) << "keep";
    const auto files = root.Host(Engine::Application::persistentDataPath());
    struct Case {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"the file is a link",
         [&] {
             std::filesystem::create_directories(files);
             std::filesystem::create_symlink(victim, files / "CorvyDebug.txt");
         }},
        {"the files folder is a link",
         [&] {
             // Only the parent is created, because the link itself has to take the place of the
             // files folder.
             std::filesystem::create_directories(files.parent_path());
             std::filesystem::create_directory_symlink(elsewhere, files);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's setup. remove_all deletes a symbolic link itself and does not
        // follow it, so the outside folder and its file survive.
        std::filesystem::remove_all(files);
        c.plant();
        Engine::ConsoleCapture capture;
        SDKDebug::Log("secret line", LogType::Save);
        EXPECT_TRUE(capture.ContainsError("symbolic link")) << capture.Text();
        std::ifstream in(victim);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "keep");
        // Needed for the folder case: a write through that link would create a new file next to
        // the victim and leave the victim's text unchanged.
        EXPECT_FALSE(std::filesystem::exists(elsewhere / "CorvyDebug.txt"));
    }
    // This folder lies beside the root's path, not inside it, so the test removes it itself.
    std::filesystem::remove_all(elsewhere);
}

}  // namespace
}  // namespace Vantrix::V0
