#include "app/main/KvarRun.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/main/AppComponents.h"
#include "app/main/PhoneClock.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/runtime/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Player.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/quillbex/Native.h"
#include "platform/android/AndroidHost.h"
#include "platform/device/SimulatedDevice.h"
#include "sdk/core/ComponentVersion.h"

namespace KvApp {
namespace {

constexpr int kFrameRate = 30;
constexpr const char* kDefaultScene = "Boot";
constexpr long kDefaultFrames = 90;

int Fail(const std::string& message) {
    std::fprintf(stderr, "kvar: %s\n", message.c_str());
    return 1;
}

}  // namespace

int RunKvar(const KvarOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.deviceRoot.empty()) Engine::DeviceStorage::SetRoot(options.deviceRoot);
    fs::create_directories(Engine::DeviceStorage::Root(), ec);
    if (ec) return Fail("cannot create the device root " + Engine::DeviceStorage::Root().string() +
                        ": " + ec.message());
    if (!options.out.empty()) {
        fs::create_directories(options.out, ec);
        if (ec || !Engine::Console::SetLogFile(fs::path(options.out) / "kvar.log"))
            return Fail("cannot write into --out " + options.out);
    }
    for (const auto& folder : {Engine::Application::persistentDataPath(),
                               Engine::Application::temporaryCachePath()}) {
        if (auto r = Engine::DeviceFiles::CreateDirectory(folder); !r)
            return Fail("cannot prepare " + folder + ": " + r.error);
    }

    // The simulated phone: its world and model. A bad scenario stops the run before it starts.
    const std::string scenario =
        options.scenario.empty()
            ? (Engine::Application::AssetsRoot() / "Scenarios" / "sample.json").string()
            : options.scenario;
    kvar::device::ScenarioError scenarioError;
    auto device = kvar::device::SimulatedDevice::Load(scenario, scenarioError);
    if (!device) return Fail(scenarioError.Message());

    std::string error;
    auto config = Platform::Android::AndroidHost::LoadConfig(error);
    if (!config) return Fail(error);
    if (config->model.empty()) config->model = device->Model().Name();
    // The framework stand-in renders the same world into its streams and finds recordings
    // under the same device root.
    ::setenv("KVAR_SCENARIO", fs::absolute(scenario).c_str(), 1);
    ::setenv("KVAR_DEVICE_ROOT", fs::absolute(Engine::DeviceStorage::Root()).c_str(), 1);
    auto host = std::make_shared<Platform::Android::AndroidHost>(*config);
    // The system permission dialog sends the app to the background and back; the engine hears
    // of it at the start of the next frame, as it would from the platform.
    host->SetPauseHook([](bool paused) {
        if (!paused) return;
        if (auto context = Engine::SynchronizationContext::Main()) {
            context->Post([] {
                if (auto* player = Engine::Player::Current()) {
                    player->Pause();
                    player->Resume();
                }
            });
        }
    });
    Engine::Android::SetJavaHost(host);

    Engine::Console::Log("kvar: device root " + Engine::DeviceStorage::Root().string() + " (" +
                         std::string(Engine::Application::PlatformName(
                             Engine::Application::platform())) +
                         ", model " + config->model + ", scenario " + scenario + "), SDK " +
                         std::string(Vantrix::V0::ComponentVersion::version));

    // The sensor framework of the simulated phone is the stand-in library built beside kvar,
    // run in lock-step with the engine's clock.
    const char* libraryOverride = std::getenv("QUILLBEX_LIBRARY");
    const std::string library = libraryOverride ? libraryOverride : KVAR_QUILLBEX_LIBRARY;
    Quillbex::Native::SetLibraryPath(library);
    PhoneClock phoneClock;
    if (!phoneClock.Open(library, error)) return Fail(error);
    Vantrix::V0::ResolverRegister::Initialize();
    RegisterAppComponents();
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    Engine::Player player;
    if (!player.Boot({.firstScene = scene, .targetFrameRate = kFrameRate})) {
        Engine::Android::SetJavaHost(nullptr);
        return Fail("cannot load the scene \"" + scene + "\" (see the log above)");
    }
    long frames = options.frames ? *options.frames
                  : options.seconds ? std::lround(*options.seconds * kFrameRate)
                                    : kDefaultFrames;
    Engine::SceneRenderer::Install(player);
    Engine::AudioMixer::Install(player);
    int ran = 0;
    int pictures = 0;
    while (ran < frames) {
        phoneClock.AdvanceTo((ran + 1) * Engine::Time::frameStep());
        if (!player.Step()) break;
        ++ran;
        if (options.pngEvery && ran % *options.pngEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%05d.png", ran);
            if (Engine::ScreenCapture::CaptureScreenshot(fs::path(options.out) / name)) ++pictures;
        }
    }
    double appTime = Engine::Time::timeAsDouble();
    player.Quit();
    Engine::Android::SetJavaHost(nullptr);
    char summary[160];
    std::snprintf(summary, sizeof summary, "kvar: ran %d frames (%.2f s of app time) of scene \"%s\"",
                  ran, appTime, scene.c_str());
    Engine::Console::Log(summary);
    if (options.pngEvery)
        Engine::Console::Log("kvar: wrote " + std::to_string(pictures) + " PNG pictures into " +
                             options.out);
    return 0;
}

}  // namespace KvApp
