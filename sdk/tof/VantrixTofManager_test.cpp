#include "sdk/tof/VantrixTofManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <fstream>
#include <functional>

#include "engine/runtime/SynchronizationContext.h"
#include "sdk/testing/FreeFrames.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/tof/IExternalStreamSource.h"
#include "sdk/streams/CameraStartWait.h"

namespace Vantrix::V0::Tof {
namespace {

using Color::VantrixColorManager;

constexpr const char* kTofKey = "vantrix_tof_camera2_stream";
constexpr const char* kColorKey = "vantrix_color_stream";

// An outside depth source for the start contract: ready after `waitFrames` frames, answering
// `answer`; what it is asked goes into the journal.
class TestSource : public Engine::Component, public IExternalStreamSource {
public:
    // A start stays in progress while these frames pass, so a large value holds the manager in its
    // starting state. Zero makes the source ready in the first step of the routine.
    int waitFrames = 2;
    std::shared_ptr<CameraConfigurationProperty> answer;
    std::vector<std::string>* journal = nullptr;

    // Records whether a configuration was passed in, then hands back the prepared answer. The
    // manager starts with that answer, so a test steers the outcome through it, for instance with
    // a configuration named "failed". The journal pointer must be set before any start, since it
    // is used unconditionally.
    std::shared_ptr<CameraConfigurationProperty> StartStream(
        std::shared_ptr<CameraConfigurationProperty> selected) override {
        journal->push_back(std::string("source.StartStream ") + (selected ? "with" : "without"));
        return answer;
    }
    // The journal entry is written after the wait, so its place in the list shows whether the
    // manager asked for the configuration before or after the source was ready.
    Engine::Routine WaitForStreamStart() override {
        for (int i = 0; i < waitFrames; ++i) co_await Engine::WaitForNextFrame{};
        journal->push_back("source.ready");
    }
    void StopStream() override { journal->push_back("source.StopStream"); }
};

// Adds one to every sample and remembers what the manager published while it ran.
class PlusOne : public IPreProcessTofData {
public:
    VantrixTofManager* manager = nullptr;
    std::vector<const Tof::DepthData*> publishedDuring;
    std::size_t keep = 0;  // when set, the depth array is cut to this many samples

    // Notes which depth object a reader would get at this moment. A first frame must note null
    // here; a pointer would mean that data was published before its pre-processors had finished.
    // The cut to `keep` samples comes last, so the samples that remain have been raised too.
    std::vector<std::int16_t> ParseDepthData(std::vector<std::int16_t> depth) override {
        publishedDuring.push_back(manager->DepthData().get());
        for (auto& s : depth) ++s;
        if (keep) depth.resize(keep);
        return depth;
    }
    std::vector<std::int16_t> ParseConfidenceData(std::vector<std::int16_t> c) override { return c; }
    std::vector<std::uint8_t> ParsePointCloudData(std::vector<std::uint8_t> p) override { return p; }
};

// Doubles the depth samples (after whatever ran before).
class Twice : public PlusOne {
public:
    // Does not call the base version, so neither `manager` nor `publishedDuring` is touched. That
    // is why it can be registered with no manager set, and why the free-running test can use it
    // without sharing state between threads.
    std::vector<std::int16_t> ParseDepthData(std::vector<std::int16_t> depth) override {
        for (auto& s : depth) s = static_cast<std::int16_t>(s * 2);
        return depth;
    }
};

// Fixture for the ToF tests. The members `starts` and `journal` belong to it, so handlers that
// capture `this` can write to them as long as the test runs. Tests with several rounds reset them
// through EndCase or by hand.
class TofManagerTest : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        ClearTofEvents();
    }
    // The player quits while the fixture and the simulated phone still exist; the base class takes
    // those down last.
    void TearDown() override {
        player.Quit();
        ClearTofEvents();
        StreamPhone::TearDown();
    }
    // The event lists are static, so a handler left behind would run in the next test with
    // references to variables that are gone. The colour manager's events are not covered here;
    // EndCase clears those as well.
    static void ClearTofEvents() {
        VantrixTofManager::OnStreamStarted.Clear();
        VantrixTofManager::OnStreamStopped.Clear();
        VantrixTofManager::OnFrameArrived.Clear();
        VantrixTofManager::OnDetectStreamUnexpectedStop.Clear();
        VantrixTofManager::OnAvailableConfigurationsChanged.Clear();
    }

    struct Managers {
        VantrixManager* core = nullptr;
        VantrixTofManager* tof = nullptr;
        VantrixColorManager* color = nullptr;
    };
    // Core, ToF and (optionally) colour manager on one object, started by the first frame.
    Managers Make(CameraStartOrder order, bool tofAuto = false, bool colorAuto = false, bool withColor = true,
                  const nlohmann::json& attributes = nlohmann::json::object()) {
        // The profile carries the camera start order and has to be on the phone before the core
        // manager is made.
        WriteProfile(order, attributes);
        Managers m;
        m.core = MakeCore();
        m.tof = Add<VantrixTofManager>();
        // The fields are set before the step below, because that first frame runs the components'
        // Start. Calibration loading is switched off, so a test that counts loads or failures sees
        // those it asked for and none from the start itself.
        m.tof->autoStart = tofAuto;
        m.tof->autoloadCalibration = false;
        if (withColor) {
            m.color = Add<VantrixColorManager>();
            m.color->autoStart = colorAuto;
        }
        player.Step();
        return m;
    }
    // Which stream started in which frame, in order.
    std::vector<std::string>& RecordStarts() {
        // Each call adds another pair of handlers. Called twice without clearing the events in
        // between, it would record one start as two entries, which is why looping tests clear the
        // events every round.
        VantrixTofManager::OnStreamStarted.Add(
            [this](VantrixTofManager*, std::shared_ptr<Engine::Texture2D>, std::shared_ptr<Engine::Texture2D>,
                   std::shared_ptr<const Tof::PointCloudData>) { starts.push_back("tof"); });
        VantrixColorManager::OnStreamStarted.Add(
            [this](VantrixColorManager*, std::shared_ptr<Engine::Texture2D>) { starts.push_back("color"); });
        return starts;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) player.Step();
    }
    // After one case of a table: the managers gone, no handlers, no starts or lines recorded.
    void EndCase() {
        // The managers go first, while their events still have handlers, and the recorded starts
        // and log lines are emptied afterwards. Whatever the destruction itself adds is therefore
        // gone before the next round. The journal is left alone.
        Engine::Object::DestroyImmediate(sdk);
        ClearTofEvents();
        ClearColorEvents();
        starts.clear();
        console.Clear();
    }

    // The camera's two configurations of the fewest pixels, smaller first (fewer when the list
    // is shorter).
    static std::vector<std::shared_ptr<CameraConfigurationProperty>> SmallestConfigurations(VantrixTofManager& tof) {
        // Sorts a copy, so the list in the record keeps its order. A record without a list gives
        // an empty result, which callers turn into a failure by asserting that they got two
        // entries.
        auto list = tof.GetProperty<CameraConfigurationsProperty>()->configurations;
        if (!list) return {};
        std::vector<std::shared_ptr<CameraConfigurationProperty>> configurations(list->begin(), list->end());
        std::sort(configurations.begin(), configurations.end(),
                  [](const auto& a, const auto& b) { return a->width * a->height < b->width * b->height; });
        if (configurations.size() > 2) configurations.resize(2);
        return configurations;
    }

    std::vector<std::string> starts;
    std::vector<std::string> journal;
};

// Builds the configuration an outside source answers with. The uid -9997 is the one the manager
// treats as the external function, and announcements of the configuration list depend on it. The
// name decides whether the answer counts: "failed" makes the start end, while the default name
// goes through. The 320 x 240 size later shows up as the texture width.
std::shared_ptr<CameraConfigurationProperty> External(const char* name = "ExternalFunction") {
    auto c = std::make_shared<Camera2ConfigurationProperty>();
    c->uid = -9997;
    c->width = 320;
    c->height = 240;
    c->frameRate = 30;
    c->name = name;
    c->lensFacing = 1;
    c->cameraId = "1";
    c->colorCameraId = "0";
    c->isCalibrated = true;
    return c;
}

// --- Start order -------------------------------------------------------------------------------

TEST_F(TofManagerTest, StartOrderFollowsTheDeviceOrderAndItsFlags) {
    // One row is one device order with its automatic starts. Example: ColorToDepth with both
    // automatic expects color before tof, and one pair of waiting lines from the ToF side. The
    // same order without an automatic colour start expects tof alone and no waiting line, because
    // there is nothing to wait for.
    struct Case {
        CameraStartOrder order;
        bool tofAuto, colorAuto, paused;
        std::vector<std::string> expected;  // the starts after the (re)start, in order
        bool tofWaits, colorWaits;
    } cases[] = {
        {CameraStartOrder::Default, true, true, false, {"color", "tof"}, false, false},
        {CameraStartOrder::ColorToDepth, true, true, false, {"color", "tof"}, true, false},
        {CameraStartOrder::ColorToDepth, true, false, false, {"tof"}, false, false},
        {CameraStartOrder::DepthToColor, true, true, false, {"tof", "color"}, false, true},
        {CameraStartOrder::DepthToColor, false, true, false, {"color"}, false, false},
        // Back from the background with both running: the order applies again (WasPaused).
        {CameraStartOrder::Default, false, false, true, {"tof", "color"}, false, false},
        {CameraStartOrder::ColorToDepth, false, false, true, {"color", "tof"}, true, false},
        {CameraStartOrder::DepthToColor, false, false, true, {"tof", "color"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.order) + " tofAuto " + std::to_string(c.tofAuto) + " colorAuto " +
                     std::to_string(c.colorAuto) + " paused " + std::to_string(c.paused));
        // Make runs one frame before the handlers go in. The starts that matter come in later
        // frames, so they are still recorded.
        Managers m = Make(c.order, c.tofAuto, c.colorAuto);
        RecordStarts();
        // In the paused rows neither camera starts by itself. Both are started by hand, sent to
        // the background and brought back, so what is recorded afterwards is the restart.
        if (c.paused) {
            m.tof->StartStream(nullptr, true);
            m.color->StartStream(nullptr, true);
            RunFrames(2);
            ASSERT_TRUE(m.core->TofStarted() && m.core->ColorStarted());
            player.Pause();
            EXPECT_TRUE(m.core->WasPaused());
            EXPECT_FALSE(m.tof->IsStreamActive() || m.color->IsStreamActive());
            // Drops the starts and log lines from before the pause; otherwise the counts below
            // would mix the first start with the restart.
            starts.clear();
            console.Clear();
            player.Resume();
        }
        RunFrames(6);
        EXPECT_EQ(starts, c.expected);
        EXPECT_EQ(console.Count("Wait for Color to finish"), c.tofWaits ? 1u : 0u);
        EXPECT_EQ(console.Count("Color finished"), c.tofWaits ? 1u : 0u);
        EXPECT_EQ(console.Count("Wait for Tof to finish"), c.colorWaits ? 1u : 0u);
        EXPECT_EQ(console.Count("Tof finished"), c.colorWaits ? 1u : 0u);
        // The core manager's flags steer the waiting of the other camera, so they must agree with
        // what really runs. In the row that expects tof alone, both colour values are false.
        EXPECT_EQ(m.core->TofStarted(), m.tof->IsStreamActive());
        EXPECT_EQ(m.core->ColorStarted(), m.color->IsStreamActive());
        if (c.paused) {
            EXPECT_FALSE(m.core->WasPaused()) << "cleared once both run again";
        }
        EndCase();
    }
}

// The camera that goes second must not wait forever when the first one fails. Its start has to
// end, log one line and leave no flag behind that would block a later start.
TEST_F(TofManagerTest, AStartWaitingForTheOtherCameraEndsWhenThatStartFailed) {
    struct Case {
        CameraStartOrder order;
        const char* giveUp;  // the log line of the start that gave up
    } cases[] = {
        {CameraStartOrder::ColorToDepth, "Color did not start; the Tof start ends without starting"},
        {CameraStartOrder::DepthToColor, "Tof did not start; the Color start ends without starting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.order));
        // The first stream start of the run (the camera that goes first) fails.
        Quillbex::Testing::StandIn::Fault fault;
        fault.message = "camera busy";
        // Armed before the managers exist, because the automatic starts follow soon after. The
        // number picks the first start call of the run, which belongs to whichever camera the
        // order puts first, so one line serves both rows.
        standIn->FailEntry("quillbex_stream_start", 1, &fault);
        Managers m = Make(c.order, true, true);
        RecordStarts();
        RunFrames(8);
        EXPECT_TRUE(starts.empty());
        EXPECT_EQ(console.Count(c.giveUp), 1u);
        EXPECT_FALSE(m.core->TofStarted() || m.core->ColorStarted());

        // Nothing is left half-started: both start when asked again.
        m.color->StartStream(nullptr, true);
        // The failure applied to the first call alone, so these starts go through. A start still
        // marked as running from the failed attempt would make the manager drop this request, and
        // the stream would stay inactive.
        m.tof->StartStream(nullptr, true);
        RunFrames(4);
        EXPECT_TRUE(m.tof->IsStreamActive());
        EXPECT_TRUE(m.color->IsStreamActive());
        EndCase();
    }
}

// Three ways in which a promised colour start does not come. A missing or disabled manager is
// noticed within two frames. A start that simply does not begin gives no such sign and ends by
// counting frames, so that row runs two frames beyond the limit.
TEST_F(TofManagerTest, AStartWaitingForAColourStartThatWillNotComeEnds) {
    struct Case {
        const char* name;
        std::function<void(Managers&)> lose;  // how the colour start is lost
        int frames;                            // frames given to the ToF start
        const char* giveUp;
    } cases[] = {
        {"colour manager destroyed before its automatic start",
         [](Managers& m) { Engine::Object::DestroyImmediate(m.color); }, 2,
         "Color did not start (its manager is gone or disabled); the Tof start ends without starting"},
        {"colour manager disabled before its automatic start", [](Managers& m) { m.color->enabled(false); }, 2,
         "Color did not start (its manager is gone or disabled); the Tof start ends without starting"},
        {"colour start never begun", [](Managers& m) { m.color->StopAllCoroutines(); },
         CameraStartWait::NotBegunFrames + 2,
         "Color did not start (no start within 30 frames); the Tof start ends without starting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Managers m = Make(CameraStartOrder::ColorToDepth, false, true);
        ASSERT_TRUE(m.core->ColorAutoStart());
        // The loss happens after the first frame, when the core manager already reports an
        // automatic colour start. Without that report the ToF start would not wait at all, and the
        // row would check nothing.
        c.lose(m);
        m.tof->StartStream(nullptr, false);
        RunFrames(c.frames);
        EXPECT_EQ(console.Count(c.giveUp), 1u);
        EXPECT_FALSE(m.tof->IsStreamActive()) << "the start ends without starting";

        // The start is over: the next one is not dropped.
        m.core->ColorAutoStart(false);
        // With the automatic colour start withdrawn, the order gives this start nothing to wait
        // for, so two frames are enough.
        m.tof->StartStream(nullptr, false);
        RunFrames(2);
        EXPECT_TRUE(m.tof->IsStreamActive());
        EndCase();
    }
}

// The colour start is waiting when the SDK pauses, so by the time it takes its next step it must
// notice the pause and end without starting. The resume then has to bring the colour stream up,
// although it was not running when the pause came.
TEST_F(TofManagerTest, AColourStartOvertakenByTheSdkPauseStartsAtTheResume) {
    Managers m = Make(CameraStartOrder::DepthToColor, false, true);
    // Make left the ToF without an automatic start. Setting the flag on the core manager alone
    // makes the colour start wait for a ToF start that does not come until the test begins it by
    // hand, which gives control over the moment.
    m.core->TofAutoStart(true);
    player.Step();
    ASSERT_EQ(console.Count("Wait for Tof to finish"), 1u) << "the colour start waits";
    // The ToF starts (its first steps run at once) and the SDK pauses before the colour
    // start's next step.
    m.tof->StartStream(nullptr, false);
    ASSERT_TRUE(m.core->TofStarted());
    m.core->StopStreams();
    RunFrames(2);
    EXPECT_EQ(console.Count("Color stream is paused; it starts when resumed"), 1u);
    EXPECT_FALSE(m.core->ColorStarted());

    // Asked directly while paused: the same.
    m.color->StartCoroutine(m.color->StartInOrder());
    RunFrames(1);
    EXPECT_EQ(console.Count("Color stream is paused; it starts when resumed"), 2u);

    RecordStarts();
    m.core->StartStreams();
    RunFrames(3);
    EXPECT_TRUE(m.color->IsStreamActive());
    EXPECT_TRUE(m.core->ColorStarted());
}

// The front ToF configuration names colour camera 1, while the request asks for camera 0. The
// manager must switch to the camera that belongs to the ToF configuration and pick one of its
// sizes: 1920 x 1080 ends as 1280 x 720, and 600 x 500 ends as 640 x 480.
TEST_F(TofManagerTest, StartWithColorPicksTheColourResolutionOfTheDepthCamera) {
    Managers m = Make(CameraStartOrder::ColorToDepth);
    auto front = m.tof->GetProperty<CameraConfigurationsProperty>()->configurations->at(4);
    ASSERT_EQ(front->colorCameraId, "1") << "the model's front configuration";
    struct Case {
        std::int32_t width, height;
        std::int32_t expectedWidth, expectedHeight;
    } cases[] = {{1280, 720, 1280, 720}, {1920, 1080, 1280, 720}, {600, 500, 640, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto asked = std::make_shared<Color::ResolutionProperty>();
        asked->cameraId = "0";
        asked->width = c.width;
        asked->height = c.height;
        RecordStarts();
        // From the second round on, both streams still run from the round before. The joint start
        // therefore has to stop them and start again in order, which is why each round expects
        // both names.
        m.tof->StartStreamWithColor(front, asked, false, false);
        RunFrames(3);
        auto resolution = m.color->GetProperty<Color::ResolutionProperty>();
        EXPECT_EQ(resolution->cameraId, "1");
        EXPECT_EQ(resolution->width, c.expectedWidth);
        EXPECT_EQ(resolution->height, c.expectedHeight);
        EXPECT_EQ(starts, (std::vector<std::string>{"color", "tof"}));
        // RecordStarts adds its handlers again in the next round, so the present ones have to go,
        // or each start would be listed twice.
        starts.clear();
        ClearTofEvents();
        ClearColorEvents();
    }
    // Without a ToF configuration the joint start still stops what was running and then ends.
    m.tof->StartStreamWithColor(nullptr, false, false);
    EXPECT_FALSE(m.tof->IsStreamActive() || m.color->IsStreamActive()) << "stopped, none started";
}

// The first call runs its first steps at once, so the second finds a start in progress or a
// running stream and is dropped. Two entries in the list would mean that the stream was started
// twice.
TEST_F(TofManagerTest, ASecondStartInTheSameFrameIsDropped) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    RecordStarts();
    m.tof->StartStream(nullptr, false);
    m.tof->StartStream(nullptr, false);
    RunFrames(3);
    EXPECT_EQ(starts, std::vector<std::string>{"tof"});
}

// --- Pause and return ----------------------------------------------------------------------

TEST_F(TofManagerTest, PauseAndReturn) {
    struct Case {
        bool colorRunning;
        std::vector<std::string> stopped, restarted;
    } cases[] = {{true, {"color", "tof"}, {"tof", "color"}}, {false, {"tof"}, {"tof"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colorRunning ? "with colour" : "without colour");
        Managers m = Make(CameraStartOrder::Default);
        auto configuration = m.tof->GetProperty<CameraConfigurationsProperty>()->configurations->at(0);
        // The order of the stops matters as well as their number: with both running, the colour
        // stream goes down before the ToF stream, and the restart comes up the other way round.
        std::vector<std::string> stops;
        VantrixTofManager::OnStreamStopped.Add([&](VantrixTofManager*) { stops.push_back("tof"); });
        VantrixColorManager::OnStreamStopped.Add([&](VantrixColorManager*) { stops.push_back("color"); });
        RecordStarts();
        m.tof->StartStream(configuration, true);
        if (c.colorRunning) m.color->StartStream(nullptr, true);
        RunFrames(2);
        starts.clear();

        m.core->StopStreams();  // the SDK's pause: every manager in registration order
        EXPECT_EQ(stops, c.stopped);
        EXPECT_FALSE(standIn->IsOpen(kTofKey)) << "closed while paused";
        EXPECT_EQ(m.tof->GetProperty<CameraConfigurationProperty>(), nullptr) << "no reads while paused";
        // SetProperty returns at its pause check before it reaches the stream, yet the new rate
        // must be kept for the next start. The check after it makes sure that the attempt did not
        // open the closed stream again.
        auto rate = std::make_shared<FrameRateProperty>();
        rate->desiredFrameRate = 15;
        m.tof->SetProperty(rate);
        EXPECT_FLOAT_EQ(m.tof->DesiredFrameRate(), 15) << "kept although nothing is written";
        EXPECT_FALSE(standIn->IsOpen(kTofKey));

        m.core->StartStreams();
        RunFrames(3);
        EXPECT_EQ(starts, c.restarted);
        // The configuration chosen before the pause has to be applied again. The stream was closed
        // in between, so the manager must have remembered it.
        EXPECT_EQ(m.tof->GetProperty<CameraConfigurationProperty>()->uid, 0) << "the paused configuration";
        EXPECT_EQ(m.color->IsStreamActive(), c.colorRunning);
        EndCase();
    }
}

// The starts came from the automatic flags here and not from calls. The pause must treat these
// streams as running too, and the resume must bring back both, the ToF first.
TEST_F(TofManagerTest, TheSdkPauseRestartsAnAutomaticStartWithColourToo) {
    Managers m = Make(CameraStartOrder::Default, true, true);
    RunFrames(4);
    ASSERT_TRUE(m.tof->IsStreamActive() && m.color->IsStreamActive());
    RecordStarts();
    m.core->StopStreams();
    EXPECT_FALSE(m.tof->IsStreamActive() || m.color->IsStreamActive());
    m.core->StartStreams();
    RunFrames(3);
    EXPECT_EQ(starts, (std::vector<std::string>{"tof", "color"}));
}

TEST_F(TofManagerTest, BackgroundAndReturnRestartOnlyARunningStream) {
    // Without a running stream the return must start nothing. Restarting anyway would switch on a
    // camera that the application had not asked for.
    for (bool running : {true, false}) {
        SCOPED_TRACE(running);
        Managers m = Make(CameraStartOrder::Default, false, false, false);
        RecordStarts();
        if (running) m.tof->StartStream(nullptr, true);
        RunFrames(2);
        starts.clear();
        // A trip to the background stops the stream but keeps it open. The SDK's own pause,
        // checked in PauseAndReturn, closes it.
        player.Pause();
        EXPECT_FALSE(m.tof->IsStreamActive());
        EXPECT_TRUE(standIn->IsOpen(kTofKey)) << "the stream stays open in the background";
        player.Resume();
        RunFrames(2);
        EXPECT_EQ(starts.size(), running ? 1u : 0u);
        EndCase();
    }
}

// The default buffer size follows the record's type at compile time: the configuration list and
// types derived from it get 16,384 bytes, other ToF records 1,024. A size passed by the caller
// wins over both. The colour manager has defaults of its own, such as 4,096 for metadata.
TEST_F(TofManagerTest, ReadBuffersFollowTheRecord) {
    Managers m = Make(CameraStartOrder::Default);
    struct Case {
        const char* what;
        std::function<void()> read;
        std::size_t size;
    } cases[] = {
        {"ToF configuration list", [&] { m.tof->GetProperty<CameraConfigurationsProperty>(); }, 16384},
        {"its derived record", [&] { m.tof->GetProperty<Camera2ConfigurationsProperty>(); }, 16384},
        {"ToF current configuration", [&] { m.tof->GetProperty<CameraConfigurationProperty>(); }, 1024},
        {"ToF list with a size",
         [&] { m.tof->GetProperty(std::make_shared<CameraConfigurationsProperty>(), 20000); }, 20000},
        {"colour resolutions", [&] { m.color->GetProperty<Color::AvailableResolutionsProperty>(); }, 16384},
        {"colour metadata",
         [&] {
             try {
                 m.color->GetProperty<Color::MetadataEntriesProperty>();
             } catch (const Quillbex::ApiException&) {  // the stand-in keeps no metadata
             }
         },
         4096},
        {"colour resolution", [&] { m.color->GetProperty<Color::ResolutionProperty>(); }, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.read();
        EXPECT_EQ(standIn->LastRequest().size(), c.size);
    }
}

// --- Outside source and configurations --------------------------------------------------------

TEST_F(TofManagerTest, ExternalSourceStartsAndStopsTheStream) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    // The source sits on an object of its own. The manager finds it by searching the scene for an
    // active, enabled component that implements the interface, so nothing has to be registered.
    auto* source = Engine::GameObject::Create("DaDorira")->AddComponent<TestSource>();
    source->journal = &journal;
    source->answer = External();
    int announced = 0;
    // The handler returns nothing, so the fatal assertion inside it leaves the handler alone and
    // the test goes on. The counter is raised before it, so an announcement with a bad list is
    // counted too.
    VantrixTofManager::OnAvailableConfigurationsChanged.Add([&](std::shared_ptr<CameraConfigurationsProperty> list) {
        ++announced;
        ASSERT_TRUE(list && list->configurations);
        EXPECT_EQ(list->configurations->size(), 5u);
    });
    VantrixTofManager::OnStreamStarted.Add(
        [&](VantrixTofManager*, auto depth, auto, auto) {
            journal.push_back("tof.started");
            EXPECT_TRUE(depth);
        });
    VantrixTofManager::OnStreamStopped.Add([&](VantrixTofManager*) { journal.push_back("tof.stopped"); });

    m.tof->StartStream(nullptr, true);
    EXPECT_TRUE(console.Contains("StartStream to ExternalStreamSource : TestSource"));
    RunFrames(1);
    EXPECT_TRUE(journal.empty()) << "waiting for the source";
    RunFrames(3);
    // The manager waits until the source is ready, asks it for a configuration, and announces its
    // own start last. "without" shows that the null configuration from StartStream was passed on
    // as it was.
    EXPECT_EQ(journal, (std::vector<std::string>{"source.ready", "source.StartStream without", "tof.started"}));
    EXPECT_EQ(announced, 1) << "the external-function configuration was selected";
    // The source's answer, not the stream's former configuration, must now be current. The texture
    // width of 320 comes from the same answer.
    auto current = m.tof->GetProperty<CameraConfigurationProperty>();
    EXPECT_EQ(current->uid, -9997) << "written whole";
    EXPECT_EQ(current->name, "ExternalFunction");
    EXPECT_EQ(m.tof->DepthTexture()->width(), 320);

    journal.clear();
    m.tof->StopStream();
    // The source hears of the stop before the handlers do. On the second call the stream no longer
    // runs, so neither is told.
    EXPECT_EQ(journal, (std::vector<std::string>{"source.StopStream", "tof.stopped"}));
    journal.clear();
    m.tof->StopStream();
    EXPECT_TRUE(journal.empty()) << "a stopped stream tells no one";
}

TEST_F(TofManagerTest, ExternalSourceAnsweringFailedStartsNothing) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    auto* source = Engine::GameObject::Create("DaDorira")->AddComponent<TestSource>();
    source->journal = &journal;
    source->waitFrames = 0;
    // An answer by this name is a refusal: the start ends with one log line and no stream. The
    // disabled source afterwards shows that the search skips it and that the refused start did not
    // block the next.
    source->answer = External("failed");
    RecordStarts();
    m.tof->StartStream(nullptr, false);
    RunFrames(2);
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(m.tof->IsStreamActive());
    EXPECT_EQ(console.Count("external source returned a failed config"), 1u);
    // A disabled source is passed over.
    source->enabled(false);
    m.tof->StartStream(nullptr, false);
    RunFrames(2);
    EXPECT_EQ(starts, std::vector<std::string>{"tof"});
}

// The manager remembers the last configuration id it recognised and announces the list when a
// write enters or leaves the external function. Repeating the external function changes nothing,
// so it stays silent.
TEST_F(TofManagerTest, ConfigurationTrackingAnnouncesTheListAroundTheExternalFunction) {
    struct Write {
        const char* what;
        std::function<void(VantrixTofManager*)> write;
        int announced;
    };
    auto chooseId = [](std::int32_t uid, bool camera2) {
        return [uid, camera2](VantrixTofManager* tof) {
            if (camera2) {
                auto v = std::make_shared<Camera2SetConfigurationIdProperty>();
                v->uid = uid;
                tof->SetProperty(v);
            } else {
                auto v = std::make_shared<SetConfigurationIdProperty>();
                v->uid = uid;
                tof->SetProperty(v);
            }
        };
    };
    auto external = [](VantrixTofManager* tof) { tof->SetProperty(External()); };
    // In the second sequence the plain id 1 written after the external function announces nothing.
    // The leave is announced by the next Camera2 id, 2, and id 3 after it is silent again.
    struct Sequence {
        const char* name;
        std::vector<Write> writes;
    } sequences[] = {
        {"first write is the external function", {{"external", external, 1}, {"external again", external, 0}}},
        {"around the external function",
         {{"Camera2 id 0", chooseId(0, true), 0},
          {"external", external, 1},
          {"plain id 1", chooseId(1, false), 0},
          {"Camera2 id 2", chooseId(2, true), 1},
          {"Camera2 id 3", chooseId(3, true), 0},
          {"plain id 1 again", chooseId(1, false), 0}}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        Managers m = Make(CameraStartOrder::Default, false, false, false);
        int announced = 0;
        VantrixTofManager::OnAvailableConfigurationsChanged.Add(
            [&](std::shared_ptr<CameraConfigurationsProperty>) { ++announced; });
        for (const auto& w : sequence.writes) {
            SCOPED_TRACE(w.what);
            // Reset before each write, so a row states what its own write causes and not a running
            // total.
            announced = 0;
            w.write(m.tof);
            EXPECT_EQ(announced, w.announced);
        }
        Engine::Object::DestroyImmediate(sdk);
        ClearTofEvents();
    }
}

// The probe needs an open stream to read the configuration list. It must close a stream that it
// opened itself and leave alone one that was open before, running or not.
TEST_F(TofManagerTest, CheckDeviceKeepsAStreamThatWasOpenBefore) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    m.tof->CloseStream();
    ASSERT_FALSE(standIn->IsOpen(kTofKey));
    EXPECT_TRUE(m.tof->CheckDevice());
    EXPECT_FALSE(standIn->IsOpen(kTofKey)) << "the probe's own stream is closed again";

    ASSERT_TRUE(m.tof->Stream());
    EXPECT_TRUE(m.tof->CheckDevice());
    EXPECT_TRUE(standIn->IsOpen(kTofKey)) << "the manager's stream stays";
    m.tof->StartStream(nullptr, false);
    RunFrames(2);
    int frames = 0;
    VantrixTofManager::OnFrameArrived.Add([&](VantrixTofManager*) { ++frames; });
    // The stream was started after the last probe, so one delivered frame shows that the frame
    // callback is still in place.
    Pump(kTofKey);
    EXPECT_EQ(frames, 1) << "and still delivers";

    // A recording's list is no usable device.
    msgpack::sbuffer reply;
    // Builds the reply as a map with a list of one configuration that carries nothing but a name.
    // The name marks the list as a recording's, which is enough for the probe to turn it down.
    msgpack::packer<msgpack::sbuffer> pk(reply);
    pk.pack_map(1);
    pk.pack(std::string("configurations"));
    pk.pack_array(1);
    pk.pack_map(1);
    pk.pack(std::string("name"));
    pk.pack(std::string("camera2recording"));
    std::vector<std::uint8_t> bytes(reply.data(), reply.data() + reply.size());
    standIn->SetReply("kVantrixTofCamera2ConfigurationsKey", &bytes);
    EXPECT_FALSE(m.tof->CheckDevice());
    // Logged to the debug file and at Debug.
    EXPECT_EQ(console.Count("Failed to initialize ToF. Deactivate ToF related samples"), 2u);
}

// Opening is tried on first use, and every later use must find the remembered failure. Otherwise
// each property read would repeat the slow attempt and log it again.
TEST_F(TofManagerTest, AFailedOpenIsLoggedOnceAndNotRetried) {
    Quillbex::Testing::StandIn::Fault fault;
    fault.message = "no depth camera";
    // The refusal is in place before the managers are made, so no earlier use can have opened the
    // stream.
    standIn->RefuseOpen(kTofKey, &fault);
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    EXPECT_EQ(m.tof->Stream(), nullptr);
    EXPECT_EQ(m.tof->GetProperty<CameraConfigurationProperty>(), nullptr);
    m.tof->StopStream();
    m.tof->StartStream(nullptr, false);
    RunFrames(3);
    EXPECT_EQ(console.Count("no depth camera"), 2u) << "one failure, to the debug file and at Debug";
    EXPECT_EQ(standIn->Calls("quillbex_core_open_stream") - 1, 1u) << "the core stream and one try";
}

// --- Frames, textures, watchdog ------------------------------------------------------------

TEST_F(TofManagerTest, FramesBecomeDataObjectsAndTextures) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    PlusOne plusOne;
    plusOne.manager = m.tof;
    Twice twice;
    // Hooks run in the order of registration. A raw sample of 500 becomes (500 + 1) * 2 = 1002. In
    // the reverse order it would become 1001, and the check for even samples below would catch it.
    m.tof->RegisterTofPreProcessing(&plusOne);
    m.tof->RegisterTofPreProcessing(&twice);
    m.tof->StartStream(nullptr, true);
    RunFrames(2);
    ASSERT_TRUE(m.tof->IsStreamActive());

    Pump(kTofKey);
    auto depth = m.tof->DepthData();
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->Type(), "depth_data");
    ASSERT_EQ(depth->Data().size(), 320u * 240u);
    // One entry, and it is null: the hook ran once for the frame, at a time when no depth object
    // could be read yet.
    EXPECT_EQ(plusOne.publishedDuring, std::vector<const Tof::DepthData*>{nullptr})
        << "published only after its pre-processors ran";
    ASSERT_TRUE(m.tof->ConfidenceData() && m.tof->PointCloudData());
    EXPECT_EQ(m.tof->PointCloudData()->Format(), "point_cloud_xyz16u");
    EXPECT_EQ(m.tof->PointCloudData()->PointCount(), 320u * 240u);
    // The samples are (raw + 1) * 2: even wherever the raw depth is.
    EXPECT_TRUE(std::all_of(depth->Data().begin(), depth->Data().end(), [](std::int16_t s) { return s % 2 == 0; }));

    // The callback runs on the framework's thread and may not touch textures, so it posts the
    // upload. The main thread carries it out in this step.
    player.Step();  // the uploads
    const auto texels = m.tof->DepthTexture()->GetRawTextureData();
    ASSERT_EQ(texels.size(), 320u * 240u * 2u);
    EXPECT_EQ(std::memcmp(texels.data(), depth->Data().data(), texels.size()), 0);

    // Another channel choice: the confidence object stays as it was.
    auto confidence = m.tof->ConfidenceData();
    m.tof->SetProcessTargets(true, false, true);
    // The count is taken after the first upload has run, so any rise from here on would come from
    // the next frame, in which the confidence channel is switched off.
    const auto uploads = m.tof->ConfidenceTexture()->updateCount();
    Pump(kTofKey);
    player.Step();
    EXPECT_NE(m.tof->DepthData(), depth);
    EXPECT_EQ(m.tof->ConfidenceData(), confidence);
    EXPECT_EQ(m.tof->ConfidenceTexture()->updateCount(), uploads);
    // The manager does not own its hooks, so they must be taken out before these local objects go
    // out of scope. Unregistering also waits for a frame that is just using them.
    m.tof->UnregisterTofPreProcessing(&plusOne);
    m.tof->UnregisterTofPreProcessing(&twice);
}

// Each posted upload has to carry the data of its own frame. If it read the last published object
// when it ran, both uploads here would find the short frame, and the whole one would be lost.
TEST_F(TofManagerTest, EachUploadLoadsItsOwnFrame) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    PlusOne cut;
    cut.manager = m.tof;
    m.tof->StartStream(nullptr, true);
    RunFrames(2);
    m.tof->RegisterTofPreProcessing(&cut);
    Pump(kTofKey);  // a whole frame
    auto first = m.tof->DepthData();
    cut.keep = 100;  // the next one is cut short before the first upload ran
    Pump(kTofKey);
    const auto count = m.tof->DepthTexture()->updateCount();
    console.Clear();
    // Runs both waiting uploads in one step. The first brings 320 * 240 * 2 = 153,600 bytes and
    // fills the texture. The second brings 100 samples, 200 bytes, and is refused with a log line,
    // so the count rises by one and the texels stay those of the first frame.
    player.Step();
    EXPECT_EQ(m.tof->DepthTexture()->updateCount(), count + 1) << "the first frame's upload";
    const auto texels = m.tof->DepthTexture()->GetRawTextureData();
    EXPECT_EQ(std::memcmp(texels.data(), first->Data().data(), texels.size()), 0);
    EXPECT_TRUE(console.Contains("Texture2D.LoadRawTextureData")) << "the short frame does not fit";
    m.tof->UnregisterTofPreProcessing(&cut);
}

TEST_F(TofManagerTest, WatchdogReportsSilenceOfAStartedStream) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    int reports = 0;
    VantrixTofManager::OnDetectStreamUnexpectedStop.Add([&](VantrixTofManager*) { ++reports; });
    player.Step(5.0);
    EXPECT_EQ(reports, 0) << "stopped: silent";
    m.tof->StartStream(nullptr, false);
    RunFrames(2);
    ASSERT_TRUE(m.tof->IsStreamActive());
    // The limit is the default of 1.5 seconds. 1.4 stays below it, and 0.2 more makes 1.6 and a
    // report. The report starts the count again, so the same two steps give the second one. After
    // the frame, 1.0 + 0.4 is still quiet, and the last 0.2 crosses the limit.
    struct Step {
        double seconds;
        bool frame;  // a frame arrives before the step
        int reports;
    } steps[] = {{1.4, false, 0}, {0.2, false, 1}, {1.4, false, 1}, {0.2, false, 2},
                 {1.0, true, 2},  {0.4, false, 2}, {0.2, false, 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.seconds);
        if (s.frame) Pump(kTofKey);
        player.Step(s.seconds);
        EXPECT_EQ(reports, s.reports);
    }
    EXPECT_EQ(console.Count("Tof stopped unexpectedly"), 3u);
}

// Silence counts as a fault only in a stream that is supposed to deliver. Five seconds are well
// past the limit, yet neither a stopped stream nor a start that is still waiting may be reported.
TEST_F(TofManagerTest, WatchdogIsQuietWhileStoppedOrStarting) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    int reports = 0;
    VantrixTofManager::OnDetectStreamUnexpectedStop.Add([&](VantrixTofManager*) { ++reports; });
    m.tof->StartStream(nullptr, false);
    RunFrames(2);
    m.tof->StopStream();
    player.Step(5.0);
    EXPECT_EQ(reports, 0) << "stopped";
    auto* source = Engine::GameObject::Create("DaDorira")->AddComponent<TestSource>();
    source->journal = &journal;
    // The start stays in progress through the five frames that follow, far fewer than the source
    // asks for.
    source->waitFrames = 1000;
    m.tof->StartStream(nullptr, false);
    for (int i = 0; i < 5; ++i) player.Step(1.0);
    EXPECT_EQ(reports, 0) << "starting";
}

TEST_F(TofManagerTest, FrameRateIsMeasuredOverAtLeastASecond) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    m.tof->StartStream(nullptr, false);
    RunFrames(2);  // 0.1 s since the component started
    // 45 frames at once, while only a tenth of a second has passed. A rate worked out now would be
    // far too high, so the meter keeps showing zero until a full second is covered. After the long
    // step, 45 frames over 1.5 seconds give 30.
    Pump(kTofKey, 45);
    EXPECT_FLOAT_EQ(m.tof->FrameRate(), 0.0f) << "not a second yet";
    player.Step(1.4);  // one long frame: 1.5 s
    EXPECT_NEAR(m.tof->FrameRate(), 30.0f, 1e-3f);
}

// --- Calibration -------------------------------------------------------------------------

constexpr const char* kText720 =
    "820,820,641.3,359.2,283,283,160.55,119.2,0.999939077,0.00349046002,0.0104717841,"
    "-0.00355455399,0.999975027,0.00610827945,-0.0104502019,-0.00614512984,0.999926513,"
    "11.5006957,-0.83841408,0.284709387,1280,720";
// The layout is four colour values (fx, fy, cx, cy), the same four for depth, nine of the
// rotation, three of the translation, then the colour width and height. The colour values are
// those of kText720 times 1.5, for example 820 to 1230 and 641.3 to 961.95. Scaled to 1280 x 720
// they must come back to the values of the smaller text.
constexpr const char* kText1080 =
    "1230,1230,961.95,538.8,283,283,160.55,119.2,0.999939077,0.00349046002,0.0104717841,"
    "-0.00355455399,0.999975027,0.00610827945,-0.0104502019,-0.00614512984,0.999926513,"
    "11.5006957,-0.83841408,0.284709387,1920,1080";

TEST_F(TofManagerTest, CalibrationLookupAndScaling) {
    using Status = VantrixTofManager::CalibrationSettingsStatusType;
    // Cuts the text at the colour size, so 20 of its 22 values remain and the size has to come
    // from the defaults. The next line drops one more, the last value of the translation, and
    // leaves a text that is too short to be used.
    const std::string text20 = std::string(kText720).substr(0, std::string(kText720).rfind(",1280"));
    const std::string text19 = text20.substr(0, text20.rfind(','));
    // `failed` is independent of the result: a calibration is returned in every row, and the
    // failure tells that no text fitted the requested size. Example with the 1280 x 720 text for
    // 640 x 480: both focal lengths follow the height, 820 * 480 / 720 = 546.67, cx follows the
    // width, 641.3 * 640 / 1280 = 320.65, and cy the height again, 239.47.
    struct Case {
        const char* what;
        nlohmann::json transformation;  // the profile's "calibrationTransformation", or null
        std::vector<std::pair<std::string, std::string>> resources;  // key, text
        std::int32_t colorWidth, colorHeight;                        // the default colour size
        Status status;
        std::array<float, 4> c, d;
        float rotationA, translationX;
        bool failed;  // CalibrationSettingsFailed raised
    } cases[] = {
        {"built-in text", nullptr, {}, 1280, 720, Status::BasicCalibration,
         {694.21552f, 687.00808f, 646.46436f, 381.8128f}, {291.112915f, 291.112915f, 158.926208f, 123.750786f},
         0.987782563f, 10.7455509f, true},
        {"stored text of the requested size", nullptr, {{"c0_1280x720_c1_320x240", kText720}}, 1280, 720,
         Status::LoadedWithRequestedColorResolution, {820, 820, 641.3f, 359.2f}, {283, 283, 160.55f, 119.2f},
         0.999939077f, 11.5006957f, false},
        {"1280 x 720 text for a 640 x 480 picture", nullptr, {{"c0_1280x720_c1_320x240", kText720}}, 640, 480,
         Status::LoadedWithDefaultColorResolution,
         {820.0f * 480 / 720, 820.0f * 480 / 720, 641.3f * 640 / 1280, 359.2f * 480 / 720},
         {283, 283, 160.55f, 119.2f}, 0.999939077f, 11.5006957f, true},
        {"20 values take the default colour size", nullptr, {{"c0_1280x720_c1_320x240", text20}}, 1280, 720,
         Status::LoadedWithRequestedColorResolution, {820, 820, 641.3f, 359.2f}, {283, 283, 160.55f, 119.2f},
         0.999939077f, 11.5006957f, false},
        {"19 values fail: the built-in text", nullptr, {{"c0_1280x720_c1_320x240", text19}}, 1280, 720,
         Status::BasicCalibration, {694.21552f, 687.00808f, 646.46436f, 381.8128f},
         {291.112915f, 291.112915f, 158.926208f, 123.750786f}, 0.987782563f, 10.7455509f, true},
        {"no rotation, no translation", {{"useRotation", "false"}, {"useTranslation", "false"}},
         {{"c0_1280x720_c1_320x240", kText720}}, 1280, 720, Status::LoadedWithRequestedColorResolution,
         {820, 820, 640, 360}, {283, 283, 160.55f, 119.2f}, 1.0f, 0.0f, false},
        {"depth focal lengths from the colour camera", {{"isDepthIntrinsicsFromColor", "true"}},
         {{"c0_1280x720_c1_320x240", kText720}}, 1280, 720, Status::LoadedWithRequestedColorResolution,
         {820, 820, 641.3f, 359.2f}, {820.0f * 320 / 1280, 820.0f * 320 / 1280, 160.55f, 119.2f}, 0.999939077f,
         11.5006957f, false},
        {"texts compare exactly", {{"useRotation", "False"}, {"isDepthIntrinsicsFromColor", "TRUE"}},
         {{"c0_1280x720_c1_320x240", kText720}}, 1280, 720, Status::LoadedWithRequestedColorResolution,
         {820, 820, 641.3f, 359.2f}, {283, 283, 160.55f, 119.2f}, 0.999939077f, 11.5006957f, false},
        // A name that merely holds "_1_" is no calibration of depth camera 1 at 320 x 240.
        {"another depth size only: the built-in text", nullptr,
         {{"c0_1280x720_c1_640x480", kText720}, {"old_1_calibration", kText720}}, 1280, 720,
         Status::BasicCalibration, {694.21552f, 687.00808f, 646.46436f, 381.8128f},
         {291.112915f, 291.112915f, 158.926208f, 123.750786f}, 0.987782563f, 10.7455509f, true},
        {"this depth camera and size with another colour camera", nullptr,
         {{"c0_1280x720_c1_640x480", kText720}, {"c5_1920x1080_c1_320x240", kText1080}}, 1280, 720,
         Status::LoadedWithDefaultColorResolution, {1230.0f * 720 / 1080, 1230.0f * 720 / 1080,
                                                    961.95f * 1280 / 1920, 538.8f * 720 / 1080},
         {283, 283, 160.55f, 119.2f}, 0.999939077f, 11.5006957f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Texts of the row before would otherwise still be found and change which calibration is
        // chosen.
        std::filesystem::remove_all(assets.Resource("DeviceProfiles/Calibrations"));
        for (const auto& [key, text] : c.resources) WriteResource("DeviceProfiles/Calibrations/gx1/" + key + ".txt", text);
        nlohmann::json attributes = nlohmann::json::object();
        // A row without a transformation leaves the attribute out altogether, which is how the
        // defaults are checked: rotation and translation applied, depth focal lengths taken from
        // the text.
        if (!c.transformation.is_null()) attributes["calibrationTransformation"] = c.transformation;
        Managers m = Make(CameraStartOrder::Default, false, false, false, attributes);
        // Setting the size after the start is early enough, because Make switched the automatic
        // loading off and nothing has been calculated yet.
        m.tof->defaultColorWidth = c.colorWidth;
        m.tof->defaultColorHeight = c.colorHeight;
        std::vector<std::array<std::int32_t, 4>> failures;
        int loaded = 0;
        m.tof->CalibrationSettingsFailed.Add([&](std::int32_t cw, std::int32_t ch, std::int32_t dw, std::int32_t dh) {
            failures.push_back({cw, ch, dw, dh});
        });
        m.tof->CalibrationSettingsLoaded.Add([&](std::shared_ptr<CalibrationSettingsProperty>) { ++loaded; });

        auto s = m.tof->LoadSettings();
        ASSERT_TRUE(s);
        EXPECT_EQ(m.tof->CalibrationSettingsStatus(), c.status);
        EXPECT_EQ(s->colorWidth, c.colorWidth);
        EXPECT_EQ(s->colorHeight, c.colorHeight);
        EXPECT_EQ(s->depthWidth, 320);
        EXPECT_EQ(s->depthHeight, 240);
        EXPECT_FALSE(s->isCalibrated);
        // Laid out so that index i is a colour value and 4 + i the matching depth value, in the
        // same order as the expected arrays.
        const float got[8] = {s->c.fx, s->c.fy, s->c.cx, s->c.cy, s->d.fx, s->d.fy, s->d.cx, s->d.cy};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(got[i], c.c[i]) << "colour " << i;
            EXPECT_FLOAT_EQ(got[4 + i], c.d[i]) << "depth " << i;
        }
        EXPECT_FLOAT_EQ(s->R.a, c.rotationA);
        EXPECT_FLOAT_EQ(s->T.x, c.translationX);
        // R.a and T.x alone could be right by chance, so the switched-off rotation is compared as
        // a whole identity matrix and the depth part of the translation is looked at too.
        if (c.transformation.is_object() && c.transformation.value("useRotation", "") == "false") {
            EXPECT_EQ(Matrix::MatrixToFloatArray(s->R), (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
            EXPECT_EQ(s->T.z, 0.0f);
        }
        const std::string key = "c0_" + std::to_string(c.colorWidth) + "x" + std::to_string(c.colorHeight) + "_c1_320x240";
        EXPECT_TRUE(m.tof->LoadedSettings().count(key)) << key;
        EXPECT_EQ(failures.size(), c.failed ? 1u : 0u);
        if (c.failed && !failures.empty()) {
            EXPECT_EQ(failures[0], (std::array<std::int32_t, 4>{c.colorWidth, c.colorHeight, 320, 240}));
        }
        EXPECT_EQ(loaded, 1);

        // The same request again comes from the cache and reports no failure.
        console.Clear();
        // The same object must come back, not an equal one. The loaded event is raised for a
        // cached calibration as well, so its count goes to two, while the failure count stays
        // where it was.
        EXPECT_EQ(m.tof->LoadSettings(), s);
        EXPECT_TRUE(console.Contains("using previously loaded settings for " + key + " : "));
        EXPECT_EQ(failures.size(), c.failed ? 1u : 0u);
        EXPECT_EQ(loaded, 2);
        Engine::Object::DestroyImmediate(sdk);
    }
}

TEST_F(TofManagerTest, CalibrationCacheSetterAndPreload) {
    WriteResource("DeviceProfiles/Calibrations/gx1/c0_1280x720_c1_320x240.txt", kText720);
    WriteProfile(CameraStartOrder::Default);
    MakeCore();
    auto* tof = Add<VantrixTofManager>();  // calibration loaded at start
    player.Step();
    // Every (camera, size, private) of the list once: 640x480, 320x240, 240x180 of camera 1 and
    // 240x180 of the front camera 2 with its colour camera 1.
    std::vector<std::string> keys;
    for (const auto& [key, prepared] : tof->LoadedSettings()) keys.push_back(key);
    // The map is sorted by key text, so the expected list is in that order and not in the order of
    // the configurations. The last key starts with c1 because the front ToF camera names another
    // colour camera; the default colour size is used for all.
    EXPECT_EQ(keys, (std::vector<std::string>{"c0_1280x720_c1_240x180", "c0_1280x720_c1_320x240",
                                              "c0_1280x720_c1_640x480", "c1_1280x720_c2_240x180"}));
    // The preload goes through every size in the list and must not leave the last one as the
    // current calibration.
    auto current = tof->CalibrationSettings();
    EXPECT_EQ(current->depthWidth, 320) << "the current configuration's calibration is put back";
    EXPECT_EQ(current, tof->LoadedSettings().at("c0_1280x720_c1_320x240").settings);

    // A calibration handed over is cached under its own sizes and the configuration's cameras.
    auto handed = std::make_shared<CalibrationSettingsProperty>();
    handed->colorWidth = 960;
    handed->colorHeight = 540;
    handed->depthWidth = 320;
    handed->depthHeight = 240;
    // The calibration carries sizes but no camera ids, so the ids come from the current
    // configuration. The key becomes c0_960x540_c1_320x240, which the direct request below hits.
    // That request takes heights before widths, hence 540, 960 and 240, 320.
    tof->CalibrationSettings(handed);
    EXPECT_EQ(tof->CalibrationSettings(), handed);
    EXPECT_EQ(tof->LoadSettings("0", 540, 960, "1", 240, 320, true), handed);
    EXPECT_EQ(tof->CalibrationSettingsStatus(),
              VantrixTofManager::CalibrationSettingsStatusType::LoadedWithRequestedColorResolution);

    // With the cache empty, the load must read the resource again, and the log line with the path
    // shows that it did.
    tof->ClearLoadedSettings();
    console.Clear();
    tof->LoadSettings();
    EXPECT_TRUE(console.Contains("Loading calibration from DeviceProfiles/Calibrations/gx1/c0_1280x720_c1_320x240"));
}

// The preload at start and the AR platform's depth connector load calibrations quietly (the
// connector hands its result back as the current calibration); the stream's own request for the
// same key, which reports failures, then comes from the cache and must still tell that the
// calibration is missing, once, with the status of the load.
TEST_F(TofManagerTest, AFailureCachedByAQuietLoadIsReportedOnce) {
    struct Case {
        const char* what;
        bool withText;  // the 1280 x 720 calibration of depth camera 1 at 320 x 240 is packaged
        std::int32_t colorWidth, colorHeight;
        bool failed;
    } cases[] = {
        {"no calibration text", false, 1280, 720, true},
        {"a text for another colour size only", true, 640, 480, true},
        {"the calibration found", true, 1280, 720, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(assets.Resource("DeviceProfiles/Calibrations"));
        if (c.withText)
            WriteResource("DeviceProfiles/Calibrations/gx1/c0_1280x720_c1_320x240.txt", kText720);
        // Automatic loading is off, so the quiet load below is the first one and nothing is in the
        // cache before it.
        Managers m = Make(CameraStartOrder::Default, false, false, false);
        std::vector<std::array<std::int32_t, 4>> failures;
        m.tof->CalibrationSettingsFailed.Add(
            [&](std::int32_t cw, std::int32_t ch, std::int32_t dw, std::int32_t dh) {
                failures.push_back({cw, ch, dw, dh});
            });
        // The connector's way: a quiet load, its result handed back as the current calibration.
        auto quiet = m.tof->LoadSettings("0", c.colorHeight, c.colorWidth, "1", 240, 320, false);
        const auto status = m.tof->CalibrationSettingsStatus();
        // Handing back a calibration that the cache already holds must keep its status and the
        // failure that has not been reported yet. Treating it as a new calibration would turn a
        // fallback into a proper match and lose the report.
        m.tof->CalibrationSettings(quiet);
        EXPECT_TRUE(failures.empty()) << "a quiet load reports nothing";
        // Both requests are answered from the cache. The first raises the failure left over from
        // the quiet load, the second must not raise it again, so the list holds one entry after
        // either round.
        for (int request = 0; request < 2; ++request) {
            EXPECT_EQ(m.tof->LoadSettings("0", c.colorHeight, c.colorWidth, "1", 240, 320, true),
                      quiet);
            EXPECT_EQ(m.tof->CalibrationSettingsStatus(), status)
                << "handing it back changed nothing";
            if (c.failed)
                EXPECT_EQ(failures, (std::vector<std::array<std::int32_t, 4>>{
                                        {c.colorWidth, c.colorHeight, 320, 240}}))
                    << "the first reporting request tells, later ones do not";
            else
                EXPECT_TRUE(failures.empty());
        }
        EndCase();
    }
}

TEST_F(TofManagerTest, FreeRunningStreamsDeliverOnTheFrameworksThreads) {
    Managers m = Make(CameraStartOrder::Default);
    standIn->SetManualFrames(false);
    std::mutex mutex;
    std::condition_variable arrived;
    int tofFrames = 0, colorFrames = 0;
    VantrixTofManager::OnFrameArrived.Add([&](VantrixTofManager*) {
        std::lock_guard lock(mutex);
        ++tofFrames;
        arrived.notify_all();
    });
    VantrixColorManager::OnFrameArrived.Add([&](VantrixColorManager*) {
        std::lock_guard lock(mutex);
        ++colorFrames;
        arrived.notify_all();
    });
    m.tof->StartStream(nullptr, true);
    m.color->StartStream(nullptr, true);
    RunFrames(2);
    for (int round = 0; round < 3; ++round) {
        {
            std::unique_lock lock(mutex);
            // The targets are set under the lock that the wait then gives up, so no frame slips in
            // between. Asking for two more frames than at the start of the round shows that both
            // streams keep delivering after the last uploads.
            const int tofWanted = tofFrames + 2, colorWanted = colorFrames + 2;
            ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10),
                                         [&] { return tofFrames >= tofWanted && colorFrames >= colorWanted; }));
        }
        player.Step();  // uploads of whatever arrived, while frames keep coming
    }
    EXPECT_GT(m.tof->DepthTexture()->updateCount(), 0u);
    EXPECT_GT(m.color->YTexture()->updateCount(), 1u);
    // Closing waits for a callback in flight: none may reach this test's locals afterwards.
    m.tof->CloseStream();
    m.color->Dispose();
    standIn->SetManualFrames(true);
}

// Start, frames arriving, pause, resume, a configuration change and stop, a thousand times,
// while frames keep coming on the framework's threads whenever the stream runs: the frame
// callback (data objects, pre-processors, upload posts, watchdog clock, frame count) and the
// main thread (starts, pauses, texture uploads, reads of the published objects) truly overlap.
// Run it under ThreadSanitizer (the kvar-tsan preset).
TEST_F(TofManagerTest, CyclesWithFramesArrivingFreely) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    Twice twice;  // touches nothing but the samples: may run while the main thread reads
    m.tof->RegisterTofPreProcessing(&twice);
    // The two smallest configurations of the camera, taken in turns.
    const auto configurations = SmallestConfigurations(*m.tof);
    ASSERT_EQ(configurations.size(), 2u);

    // The index passed to Arrived and WaitForMore is the position of the stream's key in this
    // list.
    Testing::FreeFrames frames(*standIn, {kTofKey});
    VantrixTofManager::OnFrameArrived.Add([&](VantrixTofManager* sender) {
        if (!sender->DepthData() && !sender->PointCloudData()) ADD_FAILURE() << "nothing published";
        frames.Arrived(0);
    });
    for (int cycle = 0; cycle < 1000; ++cycle) {
        SCOPED_TRACE(cycle);
        const auto& configuration = configurations[cycle % 2];
        m.tof->StartStream(configuration, true);
        // No engine frame has passed since the request: the start runs its first steps at once,
        // and with the default order nothing makes it wait.
        ASSERT_TRUE(m.tof->IsStreamActive());
        ASSERT_TRUE(frames.WaitForMore(0));
        player.Step();  // uploads and the watchdog while frames keep coming

        // Even cycles take the SDK's pause, which closes and reopens the stream; odd cycles go to
        // the background, where it stays open. The switch alternates with the configuration, so
        // each way of pausing keeps meeting the same configuration.
        const bool sdkPause = cycle % 2 == 0;
        if (sdkPause) {
            m.core->StopStreams();
            m.core->StartStreams();
        } else {
            player.Pause();
            player.Resume();
        }
        ASSERT_TRUE(m.tof->IsStreamActive());
        ASSERT_TRUE(frames.WaitForMore(0));

        // Another channel choice and frame rate while the stream runs.
        m.tof->SetProcessTargets(true, cycle % 3 != 0, cycle % 3 != 1);
        auto rate = std::make_shared<FrameRateProperty>();
        // Goes from 15 to 30 and starts over: cycle 0 gives 15, cycle 15 gives 30, cycle 16 gives
        // 15 again.
        rate->desiredFrameRate = static_cast<float>(15 + cycle % 16);
        m.tof->SetProperty(rate);
        ASSERT_TRUE(frames.WaitForMore(0));
        // The pointer is taken once and then kept. Frames go on arriving, so two separate reads
        // could return different objects, while the held one stays alive and unchanged.
        auto depth = m.tof->DepthData();
        ASSERT_TRUE(depth);
        ASSERT_FALSE(depth->Data().empty());
        player.Step();

        m.tof->StopStream();
        ASSERT_FALSE(m.tof->IsStreamActive());
        player.Step();  // the last frames' uploads, before the textures change size
    }
    // The last cycle is number 999, an odd one, so the second configuration was the last to size
    // the textures.
    EXPECT_EQ(m.tof->DepthTexture()->width(), configurations[1]->width);
    m.tof->UnregisterTofPreProcessing(&twice);
    m.tof->CloseStream();
    // A frame that the callback did not give back would still be counted here. The check comes
    // after CloseStream, when no callback can be running any more.
    EXPECT_EQ(standIn->Counters().frames_held, 0u);
}

// The core manager over both streams, a thousand times: the joint start in the device's order
// (the colour start waiting for the ToF start after a trip to the background), frames arriving
// on both streams' framework threads, the SDK's pause and resume of every manager, the trip to
// the background with its clean-up and configuration copy, orientation and camera-pose traffic
// of the core stream, another ToF configuration and the joint stop, while frames keep coming.
// Run it under ThreadSanitizer (the kvar-tsan preset).
TEST_F(TofManagerTest, CoreCyclesOverBothStreamsWithFramesArrivingFreely) {
    Managers m = Make(CameraStartOrder::DepthToColor);
    auto resolution = std::make_shared<Color::ResolutionProperty>();
    resolution->width = 640;
    resolution->height = 480;
    resolution->cameraId = "0";
    const auto configurations = SmallestConfigurations(*m.tof);
    ASSERT_EQ(configurations.size(), 2u);
    const auto bothRunning = [&] { return m.tof->IsStreamActive() && m.color->IsStreamActive(); };
    // The joint start takes a few frames (the colour start waits for the ToF start).
    const auto stepUntilBothRun = [&] {
        // Steps only as long as one of the streams is missing, and gives up after ten frames so
        // that a stuck start fails the assertion instead of hanging the test.
        for (int i = 0; i < 10 && !bothRunning(); ++i) player.Step();
        return bothRunning();
    };

    Testing::FreeFrames frames(*standIn, {kTofKey, kColorKey});
    VantrixTofManager::OnFrameArrived.Add([&](VantrixTofManager*) { frames.Arrived(0); });
    VantrixColorManager::OnFrameArrived.Add([&](VantrixColorManager*) { frames.Arrived(1); });
    // Waits for the ToF stream first and then for the colour stream; if the first gets no frame,
    // the second is not waited for.
    const auto bothArrive = [&] { return frames.WaitForMore(0) && frames.WaitForMore(1); };
    for (int cycle = 0; cycle < 1000; ++cycle) {
        SCOPED_TRACE(cycle);
        m.tof->StartStreamWithColor(configurations[cycle % 2], resolution, true, true);
        ASSERT_TRUE(stepUntilBothRun());
        ASSERT_TRUE(bothArrive());

        if (cycle % 2 == 0) {
            m.core->StopStreams();
            // Both streams must be down as soon as the pause returns, with no engine frame in
            // between. The start afterwards does need frames, because the colour start waits for
            // the ToF start.
            ASSERT_FALSE(m.tof->IsStreamActive() || m.color->IsStreamActive());
            m.core->StartStreams();
        } else {
            player.Pause();
            player.Resume();
        }
        ASSERT_TRUE(stepUntilBothRun());
        ASSERT_TRUE(bothArrive());

        auto pose = std::make_shared<CameraPoseProperty>();
        pose->position->x = static_cast<float>(cycle);
        m.core->SetProperty(pose);
        ASSERT_TRUE(m.core->GetProperty<DeviceOrientationsProperty>());
        ASSERT_TRUE(bothArrive());
        player.Step();  // uploads, the watchdog and the core's orientation push and poll

        m.tof->StopStreamWithColor();
        ASSERT_FALSE(m.tof->IsStreamActive() || m.color->IsStreamActive());
        // Lets the uploads posted by the last frames run before the next cycle starts with the
        // other configuration.
        player.Step();
    }
    EXPECT_EQ(m.tof->DepthTexture()->width(), configurations[1]->width);
    m.tof->CloseStream();
    m.color->Dispose();
    EXPECT_EQ(standIn->Counters().frames_held, 0u);
}

// --- The sample device ----------------------------------------------------------------------

TEST_F(TofManagerTest, SampleDeviceStartsBothStreamsInEveryOrder) {
    // The app's device profiles and calibrations of the simulated phone.
    const std::filesystem::path shipped = std::filesystem::path(KVAR_SOURCE_DIR) / "assets/Resources/DeviceProfiles";
    // Takes the place of the profiles set up by the fixture; files of the same name are
    // overwritten.
    std::filesystem::copy(shipped, assets.Resource("DeviceProfiles"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    androidConfig.model = "KT-2300";
    InstallAndroid(androidConfig);
    // The shipped profile is read once from the source tree. Each round changes a copy, so an
    // order written in one round cannot leak into the next.
    std::ifstream profileFile(shipped / "kt23_v1.0.0.json");
    const nlohmann::json profile = nlohmann::json::parse(profileFile);
    for (auto order : {CameraStartOrder::Default, CameraStartOrder::ColorToDepth, CameraStartOrder::DepthToColor}) {
        SCOPED_TRACE(ToString(order));
        nlohmann::json changed = profile;
        changed["cameraStartOrder"] = static_cast<int>(order);
        WriteResource("DeviceProfiles/kt23_v1.0.0.json", changed.dump(2));
        // Removes the attributes file of an earlier round, so the order checked below has to come
        // from the profile just written.
        std::filesystem::remove(root.Host("/data/local/tmp/vantrix/config/vantrix_device_attributes.json"));
        Managers m;
        // Built by hand, because Make would write the fixture's own profile and switch off the
        // calibration loading that this test relies on.
        m.core = MakeCore();
        m.tof = Add<VantrixTofManager>();
        m.tof->autoStart = true;
        m.color = Add<VantrixColorManager>();
        m.color->autoStart = true;
        // The handlers are added before the first frame, since both cameras start by themselves
        // once frames run.
        RecordStarts();
        RunFrames(6);
        EXPECT_EQ(m.core->CameraStartOrder(), order);
        EXPECT_EQ(starts.size(), 2u);
        ASSERT_TRUE(m.tof->IsStreamActive() && m.color->IsStreamActive());
        EXPECT_TRUE(m.core->TofStarted() && m.core->ColorStarted());

        // The shipped calibration of the default configuration is the simulated phone's own.
        auto loaded = m.tof->CalibrationSettings();
        EXPECT_EQ(m.tof->CalibrationSettingsStatus(),
                  VantrixTofManager::CalibrationSettingsStatusType::LoadedWithRequestedColorResolution);
        // Reads the calibration the stream itself reports, so the packaged text is compared with
        // the simulated camera and not with another copy of the text.
        auto model = m.tof->GetProperty<CalibrationSettingsProperty>();
        ASSERT_TRUE(model);
        for (auto [a, b] : {std::pair{loaded->c.fx, model->c.fx}, {loaded->c.cx, model->c.cx},
                            {loaded->d.fy, model->d.fy}, {loaded->R.b, model->R.b}, {loaded->T.x, model->T.x}})
            EXPECT_NEAR(a, b, 1e-4f);

        Pump(kTofKey);
        Pump(kColorKey);
        player.Step();
        ASSERT_TRUE(m.tof->DepthData() && m.color->ColorData());
        EXPECT_EQ(m.tof->DepthData()->Data().size(), 320u * 240u);
        const auto& depth = m.tof->DepthData()->Data();
        // Half of the 76,800 samples, 38,400, must lie beyond 300. An all-zero or badly decoded
        // picture would fail here although its size is right.
        EXPECT_GT(std::count_if(depth.begin(), depth.end(), [](std::int16_t mm) { return mm > 300; }), 320 * 120)
            << "the room is seen";
        EXPECT_EQ(m.color->ColorData()->Type(), "NV21");
        EXPECT_EQ(m.color->YTexture()->height(), 720);
        EndCase();
    }
}

// --- Playback ------------------------------------------------------------------------------

TEST_F(TofManagerTest, PlaybackWithItsThreeAttempts) {
    Managers m = Make(CameraStartOrder::Default, false, false, false);
    // Sizes for 16 x 8 = 128 samples: two bytes each for depth and confidence, 256 bytes per
    // channel, and six bytes for each point, 768 in all.
    std::vector<std::uint8_t> depth(16 * 8 * 2), confidence(16 * 8 * 2, 9), cloud(16 * 8 * 6, 1);
    // The 256 bytes take the values 0 to 255 once each, so a shifted or swapped byte shows up in
    // the comparisons further down. Byte 5 of the texture, for example, must be 5.
    for (std::size_t i = 0; i < depth.size(); ++i) depth[i] = static_cast<std::uint8_t>(i);
    const std::vector<std::string> channels = {"depth_data", "confidence_data", "point_cloud_data"};

    // A folder with a symbolic link: refused before any stream is opened.
    std::filesystem::create_directories(root.Host("/sdcard/linked"));
    std::filesystem::create_symlink("/etc/hostname", root.Host("/sdcard/linked/manifest.json"));
    m.tof->StartPlayback("/sdcard/linked");
    EXPECT_EQ(console.Count("path /sdcard/linked contained symlink"), 1u);
    EXPECT_FALSE(standIn->IsOpen("player_tof_stream"));

    // A recording whose configuration cannot be read: three attempts, each logged.
    WriteRecording("/sdcard/noconfig", "tof", channels, nlohmann::json::object(), {{depth, confidence, cloud}});
    // The channels are in order but the configuration is empty, so the player stream opens and the
    // read fails. Three attempts with two lines each make the six expected lines, after which
    // playback counts as not running.
    m.tof->StartPlayback("/sdcard/noconfig");
    EXPECT_EQ(console.Count("Start playback failed. Trying again "), 3u * 2u) << "file and Debug, each attempt";
    EXPECT_FALSE(m.tof->IsPlaying());

    WriteRecording("/sdcard/tof", "tof", channels,
                   {{"configuration", {{"uid", 1}, {"width", 16}, {"height", 8}, {"cameraId", "1"},
                                       {"colorCameraId", "0"}, {"frameRate", 30.0}, {"name", "recorded"}}}},
                   {{depth, confidence, cloud}});
    int started = 0;
    VantrixTofManager::OnStreamStarted.Add([&](VantrixTofManager*, auto, auto, auto) { ++started; });
    // Playback is up when the call returns, with no engine frame needed, and it raises the same
    // start event as a live start.
    m.tof->StartPlayback("/sdcard/tof");
    ASSERT_TRUE(m.tof->IsPlaying());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(console.Contains("Tof: 16x8"));
    EXPECT_EQ(m.tof->DepthTexture()->width(), 16);
    EXPECT_EQ(m.tof->GetProperty<CameraConfigurationProperty>()->name, "recorded") << "reads go to the player";
    Pump("player_tof_stream");
    ASSERT_TRUE(m.tof->DepthData());
    // Reaches the data through the same accessor as a live frame, now with the recording's size of
    // 128 samples. The memory comparison that follows shows that the recorded bytes arrived
    // unchanged.
    ASSERT_EQ(m.tof->DepthData()->Data().size(), 16u * 8u);
    EXPECT_EQ(std::memcmp(m.tof->DepthData()->Data().data(), depth.data(), depth.size()), 0);
    player.Step();
    EXPECT_EQ(m.tof->DepthTexture()->GetRawTextureData()[5], 5);

    // A live start ends the playback.
    m.tof->StartStream(nullptr, false);
    // The start has to end the playback itself. While a recording plays, reads go to the player
    // stream, so leaving it on would hide the live stream's configuration.
    RunFrames(2);
    EXPECT_FALSE(m.tof->IsPlaying());
    EXPECT_TRUE(m.tof->IsStreamActive());
}

}  // namespace
}  // namespace Vantrix::V0::Tof
