#include "sdk/streams/StreamManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "platform/device/RecordingWriter.h"
#include "sdk/core/ChannelData.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/ImageFormatProperties.h"
#include "sdk/testing/SimulatedPhone.h"

namespace Vantrix::V0 {
namespace {

// The first channel's bytes of one frame.
class SampleData : public ChannelData {
public:
    // The vector owns its elements, so the sample stays readable after the frame has gone back to
    // the framework.
    explicit SampleData(const Quillbex::RawData& raw) : ChannelData(raw), bytes(raw.ToArray()) {}
    std::vector<std::uint8_t> bytes;
};

using ImageConfig = std::shared_ptr<Quillbex::ImageProperty>;

// A scene manager on the binding's test stream, replaying ToF recordings on the ToF player;
// like the plane manager it starts with a configuration and announces it.
class SampleManager
    : public StreamManager<SampleManager, ImageConfig, Engine::Event<void(SampleManager*, ImageConfig)>> {
public:
    static constexpr std::string_view StreamKey = "test_stream";
    static constexpr std::string_view StreamPlayerKey = "player_tof_stream";

    // The returned pointer keeps its frame alive even when a newer one is published meanwhile.
    std::shared_ptr<const SampleData> Data() const { return data_.load(); }

    std::vector<std::string> journal;
    // Both flags are plain bools, which tests change from the main thread between calls to Step or
    // Pump.
    bool ready = true;
    bool failParse = false;

protected:
    void ParseChannel(const Quillbex::RawData& raw) override {
        // Throws before the store below, so the previously published frame stays in place.
        if (failParse) throw std::runtime_error("malformed record");
        // The object is complete before it is published, so a reader on another thread gets either
        // the old frame or the new one.
        data_.store(std::make_shared<const SampleData>(raw));
    }
    void ReadPlaybackProbe(Quillbex::Stream& player) override {
        player.GetProperty<Quillbex::StreamStateProperty>();
    }
    void BeforeStart(const ImageConfig& config) override {
        // A start without an argument arrives with a null config. With one, the journal gains
        // "before start with config" and then "write image_property", because SetProperty passes
        // through FilterWrite.
        journal.push_back(config ? "before start with config" : "before start");
        if (config) SetProperty(config);
    }
    void StopExtra() override { journal.push_back("stop extra"); }
    void PlaybackExtra() override { journal.push_back("playback extra"); }
    bool FilterWrite(const Quillbex::IBaseProperty& value) override {
        // Recorded before the decision, so the journal also shows writes that are dropped.
        journal.push_back("write " + std::string(value.Key()));
        return value.Key() != "channel_mask_property";  // this one is dropped
    }
    bool ReadyToAutoStart() override { return ready; }

private:
    // Written by ParseChannel on the framework's thread and read through Data from any thread.
    Engine::Published<const SampleData> data_;
};

// Like the SLAM manager: the sender alone in the started event, another start argument.
class SenderOnlyManager : public StreamManager<SenderOnlyManager, Engine::Ref<Engine::GameObject>> {
public:
    static constexpr std::string_view StreamKey = "test_stream";
    static constexpr std::string_view StreamPlayerKey = "player_tof_stream";

protected:
    void ParseChannel(const Quillbex::RawData&) override {}
    void ReadPlaybackProbe(Quillbex::Stream&) override {}
};

// Supplies an SDK object with its core manager and collects the started and stopped events of
// SampleManager in the order they were raised.
class StreamManagerTest : public Testing::SimulatedPhone {
protected:
    void SetUp() override {
        // The base goes first because the device root below takes its path from it.
        SimulatedPhone::SetUp();
        ::setenv("KVAR_DEVICE_ROOT", root.path().c_str(), 1);
        ::unsetenv("KVAR_SCENARIO");
        SampleManager::ClearStreamEvents();
        sdk = Engine::GameObject::Create("SDK");
        core = sdk->AddComponent<VantrixManager>();
        core->permissionCheckPauseMs = 0;
        // The handlers capture this fixture, so they have to be gone before it is destroyed;
        // TearDown clears them.
        SampleManager::OnStreamStarted.Add([this](SampleManager*, ImageConfig config) {
            events.push_back(config ? "started with config" : "started");
        });
        SampleManager::OnStreamStopped.Add([this](SampleManager*) { events.push_back("stopped"); });
    }
    void TearDown() override {
        // Quitting comes before the handlers are cleared and the base is torn down, so whatever
        // the shutdown raises still finds a live fixture.
        player.Quit();
        SampleManager::ClearStreamEvents();
        ::unsetenv("KVAR_DEVICE_ROOT");
        SimulatedPhone::TearDown();
    }

    SampleManager* Make(bool autoStart = false) {
        auto* manager = sdk->AddComponent<SampleManager>();
        // Set before the first step, so that the automatic start sees the chosen value when the
        // step looks at it.
        manager->autoStart = autoStart;
        player.Step();
        return manager;
    }

    // A non-zero result means the frame was refused. The assertion is fatal for this helper alone:
    // the calling test carries on after it.
    void Pump(const char* key, std::uint32_t frames = 1) { ASSERT_EQ(standIn->Pump(key, frames), 0) << key; }

    // A ToF recording at a phone path, with or without its camera configuration.
    void WriteRecording(const std::string& phonePath, bool withConfiguration) {
        const auto host = root.Host(phonePath);
        std::filesystem::create_directories(host.parent_path());
        nlohmann::json properties = nlohmann::json::object();
        if (withConfiguration)
            properties["configuration"] = {{"uid", 1}, {"width", 4}, {"height", 2}, {"cameraId", "1"},
                                           {"colorCameraId", "0"}, {"frameRate", 30.0}, {"name", "recorded"}};
        std::string error;
        auto writer = kvar::device::RecordingWriter::Create(
            host.string(), "tof", {"depth_data", "confidence_data", "point_cloud_data"}, properties, error);
        ASSERT_TRUE(writer) << error;
        // Eight 16-bit samples, low byte first, for the 4 x 2 image: 7, 8 and so on up to 14. The
        // playback test recognises the recording by the leading 7.
        const std::vector<std::uint8_t> depth = {7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0};
        const std::vector<std::uint8_t> confidence(16, 1), cloud(48, 2);
        // Same order as the channel names given to the writer. The spans only point into the
        // vectors above, which must outlive the Add call.
        std::vector<std::span<const std::uint8_t>> spans = {depth, confidence, cloud};
        ASSERT_TRUE(writer->Add(33'333'333, spans, error)) << error;
        ASSERT_TRUE(writer->Finish(error)) << error;
    }

    Engine::GameObject* sdk = nullptr;
    VantrixManager* core = nullptr;
    std::vector<std::string> events;
};

// --- Starting and stopping ---------------------------------------------------------------------

TEST_F(StreamManagerTest, StartAndStopRaiseOncePerChange) {
    SampleManager* m = Make();
    m->StopStream();
    EXPECT_TRUE(events.empty()) << "a stream never started raises nothing";

    auto config = std::make_shared<Quillbex::ImageProperty>();
    config->Width = 6;
    // BeforeStart writes the config to the stream before it starts, which is why the width of 6
    // can be read back below.
    m->StartStream(config);
    EXPECT_TRUE(m->IsStreamActive());
    EXPECT_EQ(m->GetProperty<Quillbex::ImageProperty>()->Width, 6) << "written before the start";
    // Returns before BeforeStart runs, so the count of image writes below stays at one.
    m->StartStream(config);
    m->StartStream();
    EXPECT_EQ(events, std::vector<std::string>{"started with config"}) << "a started stream starts once";
    EXPECT_EQ(std::count(m->journal.begin(), m->journal.end(), "write image_property"), 1)
        << "and writes nothing more";

    m->StopStream();
    m->StopStream();
    EXPECT_FALSE(m->IsStreamActive());
    EXPECT_TRUE(standIn->IsOpen("test_stream")) << "stopping keeps the stream open";
    EXPECT_EQ(events, (std::vector<std::string>{"started with config", "stopped"}));
    // The count includes the stop before any start: three StopStream calls, one of them effective.
    EXPECT_EQ(std::count(m->journal.begin(), m->journal.end(), "stop extra"), 1);

    // StopPlayback with nothing playing stops a running live stream.
    m->StartStream();
    m->StopPlayback();
    EXPECT_FALSE(m->IsStreamActive());
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(events.back(), "stopped");
}

TEST_F(StreamManagerTest, TheStartedEventTakesTheSenderAloneWhenItsTypeSaysSo) {
    auto* m = sdk->AddComponent<SenderOnlyManager>();
    std::vector<SenderOnlyManager*> senders;
    SenderOnlyManager::OnStreamStarted.Add([&](SenderOnlyManager* s) { senders.push_back(s); });
    m->StartStream(Engine::Ref<Engine::GameObject>(sdk));
    m->StartStream();
    EXPECT_EQ(senders, std::vector<SenderOnlyManager*>{m});
    m->Dispose();
    // The fixture clears the events of SampleManager, not those of this type, and the handler
    // refers to a local vector that ends with this test.
    SenderOnlyManager::ClearStreamEvents();
}

TEST_F(StreamManagerTest, AFailedOpenReachesTheCallerAndTheNextCallTriesAgain) {
    SampleManager* m = Make();
    Quillbex::Testing::StandIn::Fault fault;
    fault.cause = Quillbex::ErrorCause::NotFound;
    standIn->RefuseOpen("test_stream", &fault);
    EXPECT_THROW(m->StartStream(), Quillbex::ApiException);
    // A property read opens the stream too. It meets the refusal again, which shows that the
    // manager did not remember the first failure.
    EXPECT_THROW(m->GetProperty<Quillbex::ImageProperty>(), Quillbex::ApiException) << "not latched";
    EXPECT_TRUE(events.empty());

    // A failure after the open (the receiver's registration) leaves nothing half-open.
    standIn->RefuseOpen("test_stream", nullptr);
    // The fault covers a single registration: the start further down registers without it being
    // lifted.
    standIn->FailEntry("quillbex_stream_register_frame_callback", 1, &fault);
    const auto closedBefore = standIn->Counters().streams_closed;
    EXPECT_THROW(m->Stream(), Quillbex::ApiException);
    // One more closed stream proves that the open itself had succeeded and was undone.
    EXPECT_EQ(standIn->Counters().streams_closed, closedBefore + 1);
    EXPECT_FALSE(standIn->IsOpen("test_stream"));

    m->StartStream();
    EXPECT_TRUE(m->IsStreamActive());
    Pump("test_stream");
    EXPECT_TRUE(m->Data()) << "the receiver is registered on the stream that opened";
}

TEST_F(StreamManagerTest, TheAutomaticStartWaitsUntilItsManagerIsReady) {
    // Added directly instead of through Make, which would step the player before ready could be
    // set to false.
    auto* m = sdk->AddComponent<SampleManager>();
    m->autoStart = true;
    m->ready = false;
    player.Step();
    // A second step shows that a refused automatic start is asked again and still waits.
    player.Step();
    EXPECT_FALSE(m->IsStreamActive());
    m->ready = true;
    player.Step();
    EXPECT_TRUE(m->IsStreamActive());
    EXPECT_EQ(events, std::vector<std::string>{"started"});
}

// --- Frames --------------------------------------------------------------------------------------

TEST_F(StreamManagerTest, FramesArePublishedWholeAndAFailedFrameKeepsThePrevious) {
    SampleManager* m = Make();
    // A plain int suffices although the handler runs on another thread: Pump returns after its
    // frames have been handled, so the reads below come later.
    int arrived = 0;
    const auto mainThread = std::this_thread::get_id();
    SampleManager::OnFrameArrived.Add([&](SampleManager* sender) {
        EXPECT_EQ(sender, m);
        EXPECT_NE(std::this_thread::get_id(), mainThread) << "raised on the framework's thread";
        ++arrived;
    });
    m->StartStream();
    Pump("test_stream", 2);
    ASSERT_TRUE(m->Data());
    EXPECT_EQ(m->Data()->Type(), "depth_data");
    // 4 x 2 samples of two bytes each, 16 bytes in all.
    EXPECT_EQ(m->Data()->bytes.size(), 4u * 2u * 2u);
    EXPECT_EQ(m->Data()->bytes[0], 200) << "the second frame's first sample (100 x 2)";
    EXPECT_EQ(arrived, 2);

    // Holding the pointer keeps the old frame alive, so the comparison below cannot be fooled by a
    // new frame at a reused address.
    const auto kept = m->Data();
    m->failParse = true;
    // A frame may be given back as used or unused; the sum counts its return either way.
    const auto releasedBefore = standIn->Counters().frames_released_used + standIn->Counters().frames_released_unused;
    Pump("test_stream");
    EXPECT_EQ(m->Data(), kept);
    EXPECT_EQ(arrived, 2) << "no event for a failed frame";
    // The exception does not leave the receiver: it ends as one console line with its type and
    // text.
    EXPECT_EQ(console.Count("runtime_error : malformed record"), 1u);
    EXPECT_EQ(standIn->Counters().frames_released_used + standIn->Counters().frames_released_unused,
              releasedBefore + 1) << "the frame went back";
    EXPECT_EQ(standIn->Counters().frames_held, 0u);

    m->failParse = false;
    Pump("test_stream");
    EXPECT_EQ(arrived, 3) << "the next frame is handled normally";
}

TEST_F(StreamManagerTest, NoFrameReachesADestroyedManager) {
    SampleManager* m = Make();
    int arrived = 0;
    SampleManager::OnFrameArrived.Add([&](SampleManager*) { ++arrived; });
    m->StartStream();
    Pump("test_stream");
    // No StopStream beforehand, so closing the stream is left to the destruction alone.
    Engine::Object::DestroyImmediate(m);
    EXPECT_FALSE(standIn->IsOpen("test_stream")) << "closed with its manager";
    EXPECT_FALSE(SampleManager::Instantiated());
    EXPECT_EQ(arrived, 1);
}

// --- Pause ---------------------------------------------------------------------------------------

TEST_F(StreamManagerTest, TheSdkPauseClosesTheStreamAndTheResumeOpensANewOne) {
    struct Case {
        bool running;
        std::vector<std::string> events;
    } cases[] = {{true, {"started", "stopped", "started"}}, {false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.running ? "running" : "stopped");
        SampleManager* m = Make();
        // Opens the stream in the stopped case as well, so that the pause has something to close
        // in both cases.
        m->GetPropertyList();  // opened, not started
        if (c.running) m->StartStream();
        // Taken after the first open, so the count further down sees just what the resume opens:
        // one stream if it was running, none otherwise.
        const auto openedBefore = standIn->Counters().streams_opened;

        core->StopStreams();
        EXPECT_FALSE(standIn->IsOpen("test_stream"));
        // Counting calls shows that the null below comes from the manager itself and not from an
        // answer of the framework.
        const auto callsBefore = standIn->Calls("quillbex_stream_get_property");
        EXPECT_EQ(m->GetProperty<Quillbex::ImageProperty>(), nullptr);
        EXPECT_EQ(standIn->Calls("quillbex_stream_get_property"), callsBefore) << "no framework call";
        EXPECT_TRUE(m->GetPropertyList().empty());
        m->journal.clear();
        m->SetProperty(std::make_shared<Quillbex::ImageProperty>());
        EXPECT_EQ(m->journal, std::vector<std::string>{"write image_property"}) << "seen, then dropped";
        EXPECT_FALSE(standIn->IsOpen("test_stream")) << "nothing opens while paused";

        core->StartStreams();
        EXPECT_EQ(m->IsStreamActive(), c.running);
        EXPECT_EQ(standIn->Counters().streams_opened, openedBefore + (c.running ? 1 : 0));
        EXPECT_EQ(events, c.events);
        // The manager is destroyed before the events are cleared, so anything its end raises
        // cannot leak into the next case.
        Engine::Object::DestroyImmediate(m);
        events.clear();
    }
}

TEST_F(StreamManagerTest, TheApplicationPauseKeepsTheStreamOpen) {
    SampleManager* m = Make();
    m->StartStream();
    player.Pause();
    EXPECT_FALSE(m->IsStreamActive());
    EXPECT_TRUE(standIn->IsOpen("test_stream"));
    player.Resume();
    EXPECT_TRUE(m->IsStreamActive());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped", "started"}));
    // One more round while running, so that a restart remembered from it would show up after the
    // stop below.
    player.Pause();
    player.Resume();
    m->StopStream();
    player.Pause();
    player.Resume();
    EXPECT_FALSE(m->IsStreamActive()) << "a stopped stream stays stopped";
}

// --- Properties ------------------------------------------------------------------------------------

TEST_F(StreamManagerTest, WritesPassTheFilterAndNeverGoToThePlayer) {
    SampleManager* m = Make();
    // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
    EXPECT_THROW(m->SetProperty<Quillbex::ImageProperty>(nullptr), std::invalid_argument);
    auto mask = std::make_shared<Quillbex::ChannelMaskProperty>();
    // Leaves out channel 0. Had this mask reached the stream, the first channel of the frame would
    // no longer be depth_data.
    mask->Channels = std::vector<std::int64_t>{1};
    m->SetProperty(mask);
    m->StartStream();
    Pump("test_stream");
    EXPECT_EQ(m->Data()->Type(), "depth_data") << "the dropped mask did not reach the stream";

    auto value = std::make_shared<Quillbex::ImageProperty>();
    value->Width = 3;
    m->SetProperty(value);
    auto read = std::make_shared<Quillbex::ImageProperty>();
    // Fills the caller's object and returns it, with a request buffer of the given size; the call
    // without a size further down uses 1024 bytes.
    EXPECT_EQ(m->GetProperty(read, 4096)->Width, 3);
    EXPECT_EQ(standIn->LastRequest().size(), 4096u) << "the caller's buffer";
    m->GetProperty<Quillbex::ImageProperty>();
    EXPECT_EQ(standIn->LastRequest().size(), 1024u);
}

// --- Playback ------------------------------------------------------------------------------------

TEST_F(StreamManagerTest, PlaybackWithItsThreeAttempts) {
    SampleManager* m = Make();

    m->StartPlayback("/sdcard/missing");
    std::filesystem::create_directories(root.Host("/sdcard/linked"));
    // The folder is real and only the manifest inside is a link, which is enough for a refusal. A
    // missing path is refused with the same message.
    std::filesystem::create_symlink("/etc/hostname", root.Host("/sdcard/linked/manifest.json"));
    m->StartPlayback("/sdcard/linked");
    EXPECT_EQ(console.Count("path /sdcard/missing contained symlink"), 1u);
    EXPECT_EQ(console.Count("path /sdcard/linked contained symlink"), 1u);
    EXPECT_FALSE(standIn->IsOpen("player_tof_stream"));
    EXPECT_TRUE(m->journal.empty()) << "refused before the playback's own step";

    WriteRecording("/sdcard/tof", true);
    Quillbex::Testing::StandIn::Fault notReady;
    notReady.cause = Quillbex::ErrorCause::Busy;
    // Makes ReadPlaybackProbe throw on each attempt: three attempts give three console lines and
    // three closed players, and no event.
    standIn->RefuseProperty("stream_state_property", false, &notReady);
    const auto closedBefore = standIn->Counters().streams_closed;
    m->StartPlayback("/sdcard/tof");
    EXPECT_EQ(console.Count("Start playback failed. Trying again "), 3u);
    EXPECT_EQ(standIn->Counters().streams_closed, closedBefore + 3) << "each attempt's player disposed";
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_TRUE(events.empty());

    standIn->RefuseProperty("stream_state_property", false, nullptr);
    m->StartStream();
    // Drops the entries of the live start, so that the front of the journal belongs to the
    // playback.
    m->journal.clear();
    m->StartPlayback("/sdcard/tof");
    EXPECT_EQ(m->journal.front(), "playback extra");
    ASSERT_TRUE(m->IsPlaying());
    EXPECT_TRUE(m->IsStreamActive()) << "the live stream runs beside the playback";
    // One event from the live start and one from the playback. The second carries no config
    // although the recording holds one.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "started"})) << "no configuration";
    Pump("player_tof_stream");
    EXPECT_EQ(m->Data()->bytes.front(), 7) << "the recorded frame";
    auto state = m->GetProperty<Quillbex::StreamKeyProperty>();
    EXPECT_EQ(state->StreamKey, "player_tof_stream") << "reads go to the player";

    // A live start while a recording plays stops the playback first.
    m->StopStream();
    // Drops whatever the stop raised. The "stopped" expected below then comes from ending the
    // playback, and "started" from the live start after it.
    events.clear();
    m->StartStream();
    EXPECT_EQ(events, (std::vector<std::string>{"stopped", "started"}));
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_TRUE(standIn->IsOpen("player_tof_stream")) << "the player stays open";
}

TEST_F(StreamManagerTest, PlaybackThroughTheLiveStream) {
    SampleManager* m = Make();
    m->StartPlayback();
    EXPECT_TRUE(m->IsPlaying());
    EXPECT_TRUE(m->IsStreamActive());
    EXPECT_EQ(m->GetProperty<Quillbex::FrameRateProperty>()->Num, 15);
    // Playback and live stream are one and the same here, so a single call ends both.
    m->StopPlayback();
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_FALSE(m->IsStreamActive());

    // Already running: the start returns at once and nothing plays.
    m->StartStream();
    m->StartPlayback();
    EXPECT_FALSE(m->IsPlaying());
}

// --- Threads -------------------------------------------------------------------------------------

// Start, frames arriving from the framework's thread, pause, resume, a configuration change and
// stop, a thousand times, while a second thread keeps announcing frames on whatever stream is
// open and started: the frame receiver and the main thread truly overlap (run it under
// ThreadSanitizer: the kvar-tsan preset).
TEST_F(StreamManagerTest, CyclesWithFramesArrivingFreely) {
    SampleManager* m = Make();
    // Guards frames, which the handler raises on the framework's thread while the main thread
    // waits on it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::uint64_t frames = 0;
    SampleManager::OnFrameArrived.Add([&](SampleManager* sender) {
        auto data = sender->Data();  // what a handler on the framework's thread may read
        ASSERT_TRUE(data);
        std::lock_guard lock(mutex);
        ++frames;
        arrived.notify_all();
    });
    std::atomic<bool> done{false};
    std::thread announcer([&] {
        while (!done.load()) {
            // Refused while no stream is open and started: then let the main thread go on.
            if (standIn->Pump("test_stream", 1) != 0) std::this_thread::yield();
        }
    });
    for (int cycle = 0; cycle < 1000; ++cycle) {
        auto config = std::make_shared<Quillbex::ImageProperty>();
        config->Width = 4;
        m->StartStream(config);
        {
            std::unique_lock lock(mutex);
            // Read under the lock, so the wait needs a frame counted after this point: with 7
            // frames so far it waits for the 8th.
            const std::uint64_t wanted = frames + 1;
            // The wait releases the lock while it sleeps, otherwise the handler could not count.
            // The limit turns a lost frame into a failure instead of a hang.
            ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10), [&] { return frames >= wanted; }))
                << "cycle " << cycle;
        }
        // The announcer keeps pumping during the pause and resume, so closing and reopening
        // compete with frame delivery.
        core->StopStreams();
        core->StartStreams();
        ASSERT_TRUE(m->IsStreamActive());
        auto rate = std::make_shared<Quillbex::FrameRateProperty>();
        // Alternates between 30 and 31, so each cycle writes a value different from the last one.
        rate->Num = 30 + cycle % 2;
        m->SetProperty(rate);
        m->StopStream();
        // Stopping does not withdraw the last published frame.
        ASSERT_TRUE(m->Data());
    }
    done.store(true);
    // Joined before the counters are read and before the locals it refers to go out of scope.
    announcer.join();
    // Each cycle waited for at least one new frame, so a thousand cycles give at least a thousand.
    EXPECT_GE(frames, 1000u);
    EXPECT_EQ(standIn->Counters().frames_held, 0u);
}

}  // namespace
}  // namespace Vantrix::V0
