// The depth connector's per-frame work on one 640 x 480 DEPTH16 image: the copy through the
// platform's native entry points into the shared buffer after a frame, and the copy out of it
// into the framework's buffer on the stream thread's pull, against the same two copies done
// with memcpy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Console.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/NativeFrameStore.h"
#include "platform/device/DeviceTestScenes.h"
#include "platform/device/SimulatedDevice.h"
#include "sdk/dadorira/DaDoriraNativeMethods.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"

namespace Vantrix::ThirdParty::DaDoriraConnector::Bench {
namespace {

constexpr int kWidth = 640, kHeight = 480;

std::shared_ptr<const Platform::DaDorira::Depth16Image> Image() {
    auto image = std::make_shared<Platform::DaDorira::Depth16Image>();
    image->width = kWidth;
    image->height = kHeight;
    image->samples.resize(static_cast<std::size_t>(kWidth) * kHeight);
    std::mt19937 random(7);
    for (auto& s : image->samples) s = static_cast<std::uint16_t>(random());
    return image;
}

// A running platform session on the KD-3100 with the session handler and the connector; the
// frames of the benchmark are published straight into the native store (640 x 480, beyond the
// phone's own sizes), so no frame is rendered in the timed loop.
class Phone {
public:
    Phone() {
        Engine::Console::SetEcho(false);
        DaDoriraTofConnector::ResetSharedState();
        Platform::DaDorira::ARSession::SetDevice(std::make_shared<kvar::device::SimulatedDevice>(
            kvar::device::testing::WallScenario(2.0), *kvar::device::PhoneModel::FindBuiltin("KD-3100")));
        player_.Boot();
        DaDoriraNativeMethods::SetLibraryDirectory(KVAR_DADORIRA_LIBRARY_DIR);
        auto* object = Engine::GameObject::Create("DaDorira");
        object->AddComponent<DaDoriraSessionHandler>();
        connector = object->AddComponent<DaDoriraTofConnector>();
        player_.Step();  // RUNNING after the first update
    }
    ~Phone() {
        player_.Quit();
        Platform::DaDorira::ARSession::SetDevice(nullptr);
    }
    // A new frame of the image; the first one also makes the connector take its size.
    void Publish() { Platform::DaDorira::NativeFrameStore::Instance().PublishFrame(++timestamp_, image); }

    std::shared_ptr<const Platform::DaDorira::Depth16Image> image = Image();
    DaDoriraTofConnector* connector = nullptr;

private:
    Engine::Testing::TempDeviceRoot root_;
    Engine::Player player_;
    std::int64_t timestamp_ = 1'000'000'000;
};

void DepthCopyThroughTheConnector(benchmark::State& state) {
    Phone phone;
    std::vector<std::int16_t> out(static_cast<std::size_t>(kWidth) * kHeight);
    phone.Publish();
    phone.connector->AcquireDepthFrame();  // takes the 640 x 480 size
    std::int64_t timestamp = 0;
    for (auto _ : state) {
        phone.Publish();
        if (!phone.connector->AcquireDepthFrame() ||
            !DaDoriraTofConnector::TofDaDoriraCallback(&timestamp, out.data())) {
            state.SkipWithError("no copy");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DepthCopyThroughTheConnector);

void DepthCopyMemcpy(benchmark::State& state) {
    const auto image = Image();
    const std::size_t bytes = image->samples.size() * 2;
    std::vector<std::uint8_t> buffer(bytes);
    std::vector<std::int16_t> out(image->samples.size());
    for (auto _ : state) {
        std::memcpy(buffer.data(), image->samples.data(), bytes);
        std::memcpy(out.data(), buffer.data(), bytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DepthCopyMemcpy);

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector::Bench

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleave});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("RATIO dadorira_depth_copy_vs_memcpy %.3f goal <= 2.0\n",
                reporter.Ratio("DepthCopyThroughTheConnector", "DepthCopyMemcpy"));
    benchmark::Shutdown();
    return 0;
}
