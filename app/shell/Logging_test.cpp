/*
 * Exercises the logging and debug helpers inside a test player, with a temporary device root for
 * the saved log file. Console captures show which lines were written, and player.Step moves engine
 * time for the lap timer and the frame-rate overlay. The lap timer, the tag filter and the current
 * JqDebugUI are shared through statics, so the tests set a fresh starting point or clear up after
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/shell/DebugFileLogger.h"
#include "app/shell/DebugTool.h"
#include "app/shell/DebugUI.h"
#include "app/shell/FramesPerSecond.h"
#include "app/shell/JqDebugUI.h"
#include "app/shell/LapTimer.h"
#include "app/shell/Log.h"
#include "engine/core/Application.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/runtime/Time.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Common {
namespace {

class LoggingTest : public Engine::Testing::PlayerTest {
protected:
    // Returns the whole log file, or empty text while there is none, so a comparison also works
    // before the first save.
    std::string DebugFile() {
        std::ifstream in(device.Host(DebugFileLogger::FilePath()), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Engine::Testing::TempDeviceRoot device;
};

TEST_F(LoggingTest, BannersAndTheSavedRecord) {
    struct Case {
        LogMode mode;
        const char* banner;
        bool saved;
    };
    const Case cases[] = {
        {LogMode::Log, "[KvAR |Log| Start]\r\na\r\n[KvAR |Log| End]\r\n", false},
        {LogMode::None, "[KvAR |Log| Start]\r\na\r\n[KvAR |Log| End]\r\n", false},
        {LogMode::Error, "[KvAR |Error| Start]\r\na\r\n[KvAR |Error| End]\r\n", false},
        {LogMode::Save, "[KvAR |Log| Start]\r\na\r\n[KvAR |Log| End]\r\n", true},
        {static_cast<LogMode>(9), "[KvAR |Log| Start]\r\na\r\n[KvAR |Log| End]\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Made anew for each row, so the count of one entry below covers this call alone.
        Engine::ConsoleCapture lines;
        const std::string before = DebugFile();
        DebugFileLogger::Log("a", c.mode);
        ASSERT_EQ(lines.Entries().size(), 1u);
        EXPECT_EQ(lines.Entries()[0].text, c.banner);
        EXPECT_EQ(lines.Entries()[0].type,
                  c.mode == LogMode::Error ? Engine::LogType::Error : Engine::LogType::Log);
        EXPECT_EQ(DebugFile() != before, c.saved);
    }
    DebugFileLogger::Log("b", LogMode::Save);
    const std::string file = DebugFile();
    EXPECT_EQ(DebugFileLogger::FilePath(), Engine::Application::persistentDataPath() + "/CorvyDebug.txt");
    // The search begins at the separator, so the text in front of it in the record is left
    // unchecked.
    const auto first = file.find(" -- Save: a\r\n\n");
    const auto second = file.find(" -- Save: b\r\n\n");
    ASSERT_NE(first, std::string::npos) << file;
    ASSERT_NE(second, std::string::npos) << file;
    EXPECT_LT(first, second) << "two records, in order";
}

TEST_F(LoggingTest, LogJoinsValuesWithCommas) {
    EXPECT_EQ(Log::StrAdd({}), "");
    EXPECT_EQ(Log::StrAdd({"x"}), "x,");
    // Covers four LogArg constructors: null pointer, floating point, integer and bool. The bool
    // must come out as "True" and not as the number 1.
    EXPECT_EQ(Log::StrAdd({nullptr, 2.5, 3, true}), "null,2.5,3,True,");
    Engine::ConsoleCapture lines;
    Log::LogInfo({"click return", 2});
    Log::Err({"bad", 1});
    ASSERT_EQ(lines.Entries().size(), 2u);
    EXPECT_EQ(lines.Entries()[0].text, "<color=#00ffff>click return,2,</color>");
    EXPECT_EQ(lines.Entries()[1].text, "bad,1,");
    EXPECT_EQ(lines.Entries()[1].type, Engine::LogType::Error);
}

TEST_F(LoggingTest, TagFilter) {
    EXPECT_TRUE(Log::CheckTags({})) << "no filter";
    Log::SetFillTags({"net", "ui"});
    EXPECT_FALSE(Log::CheckTags({}));
    EXPECT_TRUE(Log::CheckTags({"ui", 1}));
    // Only the first value is compared, here as the text "1", so a tag in second place does not
    // count.
    EXPECT_FALSE(Log::CheckTags({1, "ui"}));
    Log::SetFillTag("x");
    EXPECT_TRUE(Log::CheckTags({"x"}));
    // The filter is static and would otherwise stay set for later tests in the same process.
    Log::ClearFillTags();
}

TEST_F(LoggingTest, LapTimerMeasuresBetweenLaps) {
    // The timer is shared by the process, so this lap only moves its starting point to now.
    LapTimer::Instance().Lap("start", false);
    player.Step(0.020);
    Engine::ConsoleCapture lines;
    // The result is cut toward zero, so 19.99 ms would come back as 19; the tolerance of 1 allows
    // for that.
    EXPECT_NEAR(LapTimer::Instance().Lap("lap", true), 20, 1);
    ASSERT_EQ(lines.Entries().size(), 1u);
    // rfind limited to position 0 returns 0 only when the line starts with "lap:"; the measured
    // number after it may vary.
    EXPECT_EQ(lines.Entries()[0].text.rfind("lap:", 0), 0u) << lines.Text();
    EXPECT_EQ(LapTimer::Instance().Lap("again", false), 0);
}

TEST_F(LoggingTest, JqDebugUICollectsLinesAndLogsThem) {
    // With no instance yet, the line reaches the console alone, and it is missing from ui->text()
    // further down.
    JqDebugUI::Log("before", false);
    EXPECT_TRUE(console.Contains("JqLog:before"));
    auto* debug = Engine::GameObject::Create("Debug");
    // Added before JqDebugUI, whose Awake looks for the Text on its own object.
    auto* element = debug->AddComponent<Engine::Text>();
    auto* ui = debug->AddComponent<JqDebugUI>();
    EXPECT_EQ(JqDebugUI::Instance(), ui);
    JqDebugUI::Log("a", false);
    JqDebugUI::Log("b", false);
    EXPECT_EQ(ui->text(), "a\nb\n");
    EXPECT_EQ(element->text, "a\nb\n") << "shown in its text element";
    JqDebugUI::Log("c", true);
    EXPECT_EQ(ui->text(), "c\n");
    // Clear logs an empty message with the clear flag, which empties the text and then appends one
    // line end.
    JqDebugUI::Clear();
    EXPECT_EQ(ui->text(), "\n");
    // Nothing unregisters the component by hand; the stored Ref itself must read as null once the
    // object is destroyed.
    Engine::Object::DestroyImmediate(&ui->gameObject());
    EXPECT_EQ(JqDebugUI::Instance(), nullptr);
}

TEST_F(LoggingTest, FramesPerSecondIntervals) {
    auto* object = Engine::GameObject::Create("Fps");
    auto* mirror = object->AddComponent<Engine::Text>();
    auto* fps = object->AddComponent<FramesPerSecond>();
    fps->fpsTxt = mirror;
    EXPECT_EQ(Engine::Time::targetFrameRate(), 120);
    // Two frames of 0.05 s are needed to use up 0.09: the first leaves 0.04 and the second ends
    // the interval, giving (20 + 20) / 2 = 20.
    fps->updateInterval = 0.09f;
    player.Step(0.05);  // Start: the interval begins; then the first measured frame
    EXPECT_EQ(fps->minimum(), 1000) << "no interval has ended";
    EXPECT_EQ(fps->fps(), "");
    player.Step(0.05);
    EXPECT_EQ(fps->fps(), "20.00");
    EXPECT_EQ(fps->average(), "20.00");
    EXPECT_EQ(mirror->text, "20.00");
    EXPECT_FLOAT_EQ(fps->minimum(), 20);
    EXPECT_EQ(fps->OverlayLabels()[0], "<color=#FF0000FF>FPS :20.00</color>");
    EXPECT_EQ(fps->OverlayLabels()[2], "<color=#FF0000FF>MinFps :20.00</color>");
    fps->SwitchFrame();
    EXPECT_EQ(Engine::Time::targetFrameRate(), -1) << "the first switch: platform default";
    fps->SwitchFrame();
    EXPECT_EQ(Engine::Time::targetFrameRate(), 30);
}

TEST_F(LoggingTest, SilentDebugAids) {
    DebugUI* ui = DebugUI::Inst();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject().name(), "DebugUI");
    EXPECT_FALSE(ui->enabled());
    // A second call must return the same object and not create another.
    EXPECT_EQ(DebugUI::Inst(), ui);
    ui->_SetStr("x", 3);
    ui->_SetStr("y", 10);
    EXPECT_EQ(ui->lines()[3], "x");
    DebugUI::SetStr("z", 3);
    EXPECT_EQ(ui->lines()[3], "x");

    auto* object = Engine::GameObject::Create("Tool");
    object->AddComponent<DebugTool>();
    EXPECT_FALSE(DebugTool::IsDubug);
    // After a single step the component is expected to be gone from its object.
    player.Step();
    EXPECT_EQ(object->GetComponent<DebugTool>(), nullptr);
}

}  // namespace
}  // namespace Common
