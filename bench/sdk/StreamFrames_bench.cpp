// One frame through the stream managers' frame step, against plain work on the same bytes:
// a 640 x 480 ToF frame into its depth, confidence and point-cloud objects against copying the
// bytes, and a 1280 x 720 NV21 frame into the colour manager's data and texture upload against
// OpenCV's NV21-to-RGB conversion of the frame.
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "platform/android/AndroidHost.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/quillbex/testing/StandIn.h"
#include "sdk/tof/VantrixTofManager.h"
#include "bench/RatioReporter.h"

namespace Vantrix::V0::Bench {
namespace {

constexpr int kTofWidth = 640, kTofHeight = 480;
constexpr int kColorWidth = 1280, kColorHeight = 720, kStride = kColorWidth + 32;

std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> bytes(size);
    std::mt19937 random(seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The simulated phone with the framework stand-in on manual frames, a booted player, the core
// manager, and the two stream managers; the colour stream runs with textures.
class Phone {
public:
    Phone() {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Write("DeviceProfiles/modelgroup.txt", "gx1,KV-P1\n");
        Write("DeviceProfiles/gx1_v1.0.0.json", "[\n{\"version\":\"gx1_v1.0.0\",\"cameraStartOrder\":0}\n]");
        // The streams this phone's framework offers (a configuration without them offers none).
        Write("xml/quillbex.xml",
              "<quillbex><streams><stream key=\"vantrix_stream\"/>"
              "<stream key=\"vantrix_tof_camera2_stream\"/><stream key=\"vantrix_color_stream\"/>"
              "</streams></quillbex>");
        ::setenv("KVAR_DEVICE_ROOT", root_.path().c_str(), 1);
        Platform::Android::AndroidHostConfig config;
        config.model = "KV-P1";
        Engine::Android::SetJavaHost(std::make_shared<Platform::Android::AndroidHost>(config));
        Quillbex::Testing::StandIn::Reset();
        ResolverRegister::Initialize();
        player_.Boot();
        auto* sdk = Engine::GameObject::Create("SDK");
        sdk->AddComponent<VantrixManager>()->permissionCheckPauseMs = 0;
        tof = sdk->AddComponent<Tof::VantrixTofManager>();
        tof->autoloadCalibration = false;
        color = sdk->AddComponent<Color::VantrixColorManager>();
        player_.Step();
        color->StartStream(nullptr, true);
        player_.Step();
    }
    ~Phone() {
        player_.Quit();
        Engine::Android::SetJavaHost(nullptr);
    }
    // Runs what the frames posted to the main thread (the texture uploads).
    void RunPosts() { Engine::SynchronizationContext::Main()->RunPending(); }

    Tof::VantrixTofManager* tof = nullptr;
    Color::VantrixColorManager* color = nullptr;

private:
    void Write(const std::string& relative, const std::string& text) {
        auto path = assets_.Resource(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Engine::Testing::TempDeviceRoot root_;
    Engine::Testing::TempAssetsRoot assets_;
    Engine::ConsoleCapture quiet_;
    Engine::Player player_;
};

Phone& ThePhone() {
    static Phone phone;
    return phone;
}

struct TofFrame {
    std::vector<std::uint8_t> depth = Noise(kTofWidth * kTofHeight * 2, 1);
    std::vector<std::uint8_t> confidence = Noise(kTofWidth * kTofHeight * 2, 2);
    std::vector<std::uint8_t> cloud = Noise(kTofWidth * kTofHeight * 6, 3);
    Quillbex::RawData Channel(std::size_t position) const {
        static const char* types[] = {"depth_data", "confidence_data", "point_cloud_data"};
        const auto& bytes = position == 0 ? depth : position == 1 ? confidence : cloud;
        return Quillbex::RawData(
            quillbex_raw_data{bytes.data(), static_cast<std::intptr_t>(bytes.size()), types[position], 1});
    }
};

// A 1280 x 720 NV21 frame with its header and padded rows.
std::vector<std::uint8_t> Nv21Frame() {
    std::vector<std::uint8_t> frame = Noise(16 + static_cast<std::size_t>(kStride) * kColorHeight * 3 / 2, 4);
    const std::int32_t header[4] = {kStride, kStride, kStride * kColorHeight + 1, kStride * kColorHeight};
    std::memcpy(frame.data(), header, sizeof header);
    return frame;
}

void TofFrameThroughTheManager(benchmark::State& state) {
    Phone& phone = ThePhone();
    auto targets = std::make_shared<Tof::ProcessTargetsProperty>();
    targets->isProcessDepth = targets->isProcessConfidence = targets->isProcessPointCloud = true;
    phone.tof->ProcessTargets(targets);
    phone.tof->IsProcessTexture(false);
    const TofFrame frame;
    const auto channel = [&frame](std::size_t position) { return frame.Channel(position); };
    for (auto _ : state) {
        phone.tof->ProcessFrame(channel);
        benchmark::DoNotOptimize(phone.tof->PointCloudData());
    }
}
BENCHMARK(TofFrameThroughTheManager);

void TofFrameMemcpy(benchmark::State& state) {
    const TofFrame frame;
    std::vector<std::uint8_t> depth(frame.depth.size()), confidence(frame.confidence.size()), cloud(frame.cloud.size());
    for (auto _ : state) {
        std::memcpy(depth.data(), frame.depth.data(), depth.size());
        std::memcpy(confidence.data(), frame.confidence.data(), confidence.size());
        std::memcpy(cloud.data(), frame.cloud.data(), cloud.size());
        benchmark::DoNotOptimize(depth.data());
        benchmark::DoNotOptimize(confidence.data());
        benchmark::DoNotOptimize(cloud.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TofFrameMemcpy);

void Nv21FrameThroughTheManager(benchmark::State& state) {
    Phone& phone = ThePhone();
    const std::vector<std::uint8_t> frame = Nv21Frame();
    const Quillbex::RawData raw(quillbex_raw_data{frame.data(), static_cast<std::intptr_t>(frame.size()), "NV21", 1});
    for (auto _ : state) {
        const bool kept = phone.color->ProcessFrame(raw);
        benchmark::DoNotOptimize(kept);
        state.PauseTiming();
        phone.RunPosts();  // the upload belongs to the main thread's frame, not to the frame step
        state.ResumeTiming();
    }
    if (!phone.color->YTexture() || phone.color->YTexture()->width() != kStride) state.SkipWithError("no upload");
}
BENCHMARK(Nv21FrameThroughTheManager);

void Nv21FrameOpenCvToRgb(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = Nv21Frame();
    const cv::Mat nv21(kColorHeight * 3 / 2, kColorWidth, CV_8UC1, const_cast<std::uint8_t*>(frame.data() + 16),
                       kStride);
    cv::Mat rgb(kColorHeight, kColorWidth, CV_8UC3);
    for (auto _ : state) {
        cv::cvtColor(nv21, rgb, cv::COLOR_YUV2RGB_NV21);
        benchmark::DoNotOptimize(rgb.data);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Nv21FrameOpenCvToRgb);

}  // namespace
}  // namespace Vantrix::V0::Bench

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter, 5);
    std::printf("RATIO tof_frame_vs_memcpy %.3f goal <= 1.2\n",
                reporter.Ratio("TofFrameThroughTheManager", "TofFrameMemcpy"));
    std::printf("RATIO nv21_frame_vs_opencv %.3f goal <= 1\n",
                reporter.Ratio("Nv21FrameThroughTheManager", "Nv21FrameOpenCvToRgb"));
    benchmark::Shutdown();
    return 0;
}
