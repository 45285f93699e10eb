#include "app/main/KvarRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main/AppComponents.h"
#include "app/main/PhoneClock.h"
#include "app/main/RecordingFolder.h"
#include "app/main/StreamPlayer.h"
#include "app/main/StreamRecorder.h"
#include "app/shell/NativeMessages.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/LocalTime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/ARSession.h"
#include "platform/android/HostActivity.h"
#include "platform/device/FaultText.h"
#include "platform/device/SimulatedDevice.h"
#include "sdk/core/ComponentVersion.h"
#include "sdk/dadorira/DaDoriraNativeMethods.h"
#include "sdk/quillbex/Native.h"
#include "sdk/resolvers/ResolverRegister.h"

namespace KvApp {
namespace {

constexpr int kFrameRate = 30;
constexpr const char* kDefaultScene = "Startup";
constexpr long kDefaultFrames = 90;

// A run that fails says why on stderr and, once it has one, in its log file.
int Fail(const std::string& message) {
    Engine::Console::LogError("kvar: " + message);
    return 1;
}

// What the scenario holds that a user may not expect: its own description and its faults.
void LogScenario(const kvar::device::Scenario& scenario) {
    if (!scenario.description.empty())
        Engine::Console::Log("kvar: scenario: " + scenario.description);
    if (scenario.faults.empty()) return;
    Engine::Console::Log("kvar: the scenario injects " + std::to_string(scenario.faults.size()) +
                         (scenario.faults.size() == 1 ? " fault:" : " faults:"));
    for (const auto& fault : scenario.faults)
        Engine::Console::Log("kvar:   " + kvar::device::DescribeFault(fault));
}

// The touch screen and the motion sensors of the simulated phone: the scenario's input timeline
// and the phone's track (its frame's rotation in the scenario's world, gravity in its axes).
void InstallInput(Engine::Player& player, const kvar::device::World& world) {
    Engine::Input::Reset();
    Engine::Input::Install(player);
    Engine::Input::Queue(world.GetScenario().input);
    Engine::Input::SetMotionSource([&world](double t) {
        const kvar::device::RigidPose pose = world.PhonePose(static_cast<int64_t>(t * 1e9));
        const kvar::device::Quat q = kvar::device::Quat::FromMatrix(pose.rotation);
        const kvar::device::Vec3 g = pose.rotation.Transposed() * kvar::device::Vec3{0, -1, 0};
        Engine::MotionSample m;
        m.attitude = Engine::Quaternion(static_cast<float>(q.x), static_cast<float>(q.y),
                                        static_cast<float>(q.z), static_cast<float>(q.w));
        m.gravity = {static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.z)};
        return m;
    });
}

}  // namespace

int RunKvar(const KvarOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.deviceRoot.empty()) Engine::DeviceStorage::SetRoot(options.deviceRoot);
    fs::create_directories(Engine::DeviceStorage::Root(), ec);
    if (ec) return Fail("cannot create the device root " + Engine::DeviceStorage::Root().string() +
                        ": " + ec.message());
    const std::string scenario =
        options.scenario.empty()
            ? (Engine::Application::AssetsRoot() / "Scenarios" / "sample.json").string()
            : options.scenario;
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    if (!options.out.empty()) {
        fs::create_directories(options.out, ec);
        if (ec) return Fail("cannot create --out " + options.out + ": " + ec.message());
        const std::string header = "==== kvar run " + Engine::LocalTimeText("%Y-%m-%d %H:%M:%S") +
                                   ": " + options.commandLine + " (scenario " + scenario +
                                   ", scene " + scene + ")";
        if (auto r = Engine::Console::SetLogFile(fs::path(options.out) / "kvar.log", header); !r)
            return Fail("cannot write the log into --out: " + r.error);
    }
    for (const auto& folder : {Engine::Application::persistentDataPath(),
                               Engine::Application::temporaryCachePath()}) {
        if (auto r = Engine::DeviceFiles::CreateDirectory(folder); !r)
            return Fail("cannot prepare " + folder + ": " + r.error);
    }
    const auto scenes = Engine::SceneManager::SceneFileNames();
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end())
        return Fail("unknown scene \"" + scene + "\" (available: " + AvailableScenes() + ")");
    std::string error;
    bool playTof = false, playColor = false;
    if (!options.record.empty() && !RecordingFolder::PrepareToRecord(options.record, error))
        return Fail(error);
    if (!options.play.empty() &&
        !RecordingFolder::CheckToPlay(options.play, playTof, playColor, error))
        return Fail(error);

    // The simulated phone: its world and model. A bad scenario stops the run before it starts.
    kvar::device::ScenarioError scenarioError;
    std::shared_ptr<const kvar::device::SimulatedDevice> device =
        kvar::device::SimulatedDevice::Load(scenario, scenarioError);
    if (!device) return Fail(scenarioError.Message());
    // The AR platform of the phone (on models that have it) answers from the same world; its
    // native entry points are the stand-in's libraries built beside kvar.
    Platform::DaDorira::ARSession::SetDevice(device);
    const char* dadoriraOverride = std::getenv("KVAR_DADORIRA_LIBRARY_DIR");
    Vantrix::ThirdParty::DaDoriraConnector::DaDoriraNativeMethods::SetLibraryDirectory(
        dadoriraOverride ? dadoriraOverride : KVAR_DADORIRA_LIBRARY_DIR);

    auto config = Platform::Android::AndroidHost::LoadConfig(error);
    if (!config) return Fail(error);
    if (config->model.empty()) config->model = device->Model().Name();
    // The framework stand-in renders the same world into its streams and finds recordings
    // under the same device root.
    ::setenv("KVAR_SCENARIO", fs::absolute(scenario).c_str(), 1);
    ::setenv("KVAR_DEVICE_ROOT", fs::absolute(Engine::DeviceStorage::Root()).c_str(), 1);
    auto host = std::make_shared<Platform::Android::AndroidHost>(*config);
    // The system permission dialog sends the app to the background and back (the host tells
    // at the start of the next frame, as the platform would).
    host->SetPauseHook([](bool paused) {
        if (auto* player = Engine::Player::Current()) paused ? player->Pause() : player->Resume();
    });
    // The app's own activity: its answers reach the scene object they name on the main thread.
    auto activity = Platform::Android::HostActivity::Install(
        host, Platform::Android::HostActivity::DefaultPermissions());
    activity->SetMessageHook([](const std::string& object, const std::string& method,
                                const std::string& text) {
        Common::NativeMessages::Deliver(object, method, text);
    });
    Engine::Android::SetJavaHost(host);

    Engine::Console::Log("kvar: device root " + Engine::DeviceStorage::Root().string() + " (" +
                         std::string(Engine::Application::PlatformName(
                             Engine::Application::platform())) +
                         ", model " + config->model + ", scenario " + scenario + "), SDK " +
                         std::string(Vantrix::V0::ComponentVersion::version));
    LogScenario(device->GetWorld().GetScenario());

    // The sensor framework of the simulated phone is the stand-in library built beside kvar,
    // run in lock-step with the engine's clock.
    const char* libraryOverride = std::getenv("QUILLBEX_LIBRARY");
    const std::string library = libraryOverride ? libraryOverride : KVAR_QUILLBEX_LIBRARY;
    Quillbex::Native::SetLibraryPath(library);
    PhoneClock phoneClock;
    if (!phoneClock.Open(library, error)) return Fail(error);
    Vantrix::V0::ResolverRegister::Initialize();
    RegisterAppComponents();
    Engine::Player player;
    if (!player.Boot({.firstScene = scene, .targetFrameRate = kFrameRate})) {
        Platform::DaDorira::ARSession::SetDevice(nullptr);
        Engine::Android::SetJavaHost(nullptr);
        return Fail("cannot load the scene \"" + scene + "\" (see the log above)");
    }
    // Failures of what the run was asked to do beside running (recording, playing).
    std::vector<std::string> failures;
    const auto failed = [&failures](const std::string& why) {
        Engine::Console::LogError("kvar: " + why);
        failures.push_back(why);
    };
    if (!options.record.empty() || !options.play.empty()) {
        // Added after the scene, so these start after its managers; the recorder first, so it
        // hears of the playbacks' starts.
        auto* object = Engine::GameObject::Create("kvar recording");
        if (!options.record.empty()) {
            auto* recorder = object->AddComponent<StreamRecorder>();
            recorder->folder = options.record;
            recorder->onFailure = failed;
        }
        if (!options.play.empty()) {
            auto* streamPlayer = object->AddComponent<StreamPlayer>();
            streamPlayer->folder = options.play;
            streamPlayer->playTof = playTof;
            streamPlayer->playColor = playColor;
            streamPlayer->onFailure = failed;
        }
    }
    long frames = options.frames ? *options.frames
                  : options.seconds ? std::lround(*options.seconds * kFrameRate)
                                    : kDefaultFrames;
    Engine::SceneRenderer::Install(player);
    Engine::AudioMixer::Install(player);
    InstallInput(player, device->GetWorld());
    Engine::Tweens::Install(player);
    int ran = 0;
    int pictures = 0, failedPictures = 0;
    while (ran < frames) {
        phoneClock.AdvanceTo((ran + 1) * Engine::Time::frameStep());
        if (!player.Step()) break;
        ++ran;
        if (options.pngEvery && ran % *options.pngEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%05d.png", ran);
            if (Engine::ScreenCapture::CaptureScreenshot(fs::path(options.out) / name))
                ++pictures;
            else
                ++failedPictures;
        }
    }
    double appTime = Engine::Time::timeAsDouble();
    player.Quit();
    Platform::DaDorira::ARSession::SetDevice(nullptr);
    Engine::Android::SetJavaHost(nullptr);
    char summary[160];
    std::snprintf(summary, sizeof summary, "kvar: ran %d frames (%.2f s of app time) of scene \"%s\"",
                  ran, appTime, scene.c_str());
    Engine::Console::Log(summary);
    if (options.pngEvery)
        Engine::Console::Log("kvar: wrote " + std::to_string(pictures) + " PNG pictures into " +
                             options.out);
    if (!options.record.empty() && failures.empty() &&
        !RecordingFolder::Report(options.record, error))
        return Fail(error);
    if (failedPictures)
        return Fail(std::to_string(failedPictures) + " of " +
                    std::to_string(pictures + failedPictures) +
                    " PNG pictures could not be written (see the errors above)");
    if (!failures.empty()) return 1;  // each was said when it happened
    return 0;
}

}  // namespace KvApp
