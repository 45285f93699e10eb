// The scene streams' work on one 640 x 480 depth frame of the sample scenario: the coordinate
// stream's depth-to-colour picture conversion against OpenCV's projectPoints of the same
// back-projected points, and the mesh stream's update.
#include <benchmark/benchmark.h>

#include <opencv2/calib3d.hpp>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/device/DepthMesh.h"
#include "platform/device/PinholeMapping.h"
#include "platform/device/SimulatedDevice.h"

namespace {

using namespace kvar::device;

// The input shared by all three benchmarks. Depth samples and the translation in the calibration
// are in the same unit, which the projection relies on.
struct Frame {
    std::vector<int16_t> depth;
    TofConfiguration configuration;
    DepthColorCalibration calibration;
};

// The frame is built once, on the first call, and then shared. Each benchmark calls this before
// its timed loop, so loading the scenario and rendering are never timed. A scenario that fails to
// load ends the program with code 1.
const Frame& TheFrame() {
    static const Frame frame = [] {
        ScenarioError error;
        auto device = SimulatedDevice::Load(KVAR_SOURCE_DIR "/assets/Scenarios/sample.json", error);
        if (!device) {
            std::fprintf(stderr, "%s\n", error.Message().c_str());
            std::exit(1);
        }
        Frame f;
        const PhoneModel& model = device->Model();
        f.configuration = *model.FindConfiguration(0);  // 640 x 480
        auto tof = device->CreateTofRenderer(f.configuration.uid);
        TofFrame rendered;
        tof->Render(2'000'000'000, rendered);
        // The renderer delivers raw bytes, two per sample, so 640 x 480 arrives as 614,400 bytes
        // and becomes 307,200 values.
        f.depth.resize(rendered.depth.size() / 2);
        std::memcpy(f.depth.data(), rendered.depth.data(), rendered.depth.size());
        const ColorCamera* color = model.FindColorCamera(f.configuration.colorCameraId);
        DepthColorCalibration& c = f.calibration;
        c.colorWidth = color->referenceWidth;
        c.colorHeight = color->referenceHeight;
        c.depthWidth = f.configuration.width;
        c.depthHeight = f.configuration.height;
        // The colour size must be filled in before this call, because the intrinsics are requested
        // for exactly that picture size.
        model.ColorIntrinsics(color->camera.id, c.colorWidth, c.colorHeight, c.c);
        c.d = f.configuration.intrinsics;
        const RigidPose e = model.DepthToColor(*model.FindTofCamera(f.configuration.cameraId), color->camera);
        c.R = e.rotation;
        // Scales the translation to the unit of the depth samples, since points are built from raw
        // depth values: an offset of 0.01 becomes 10.
        c.T = e.translation * 1000.0;
        return f;
    }();
    return frame;
}

void DepthToColorPicture(benchmark::State& state) {
    const Frame& f = TheFrame();
    PinholeMapping mapping(f.calibration);
    // The mapping and its output buffer are set up once, so the loop times only the conversion.
    std::vector<PixelPoint> out(mapping.DepthPixels());
    for (auto _ : state) {
        mapping.DepthToColor(f.depth.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DepthToColorPicture);

// The reference: the same points, back-projected beforehand, through cv::projectPoints.
void DepthToColorOpenCv(benchmark::State& state) {
    const Frame& f = TheFrame();
    const DepthColorCalibration& c = f.calibration;
    std::vector<cv::Point3f> points;
    for (int y = 0; y < c.depthHeight; ++y)
        for (int x = 0; x < c.depthWidth; ++x) {
            const int z = f.depth[size_t(y) * c.depthWidth + x];
            // Samples of zero or below carry no point and are left out, so OpenCV projects only
            // the measured ones. For the others the pixel offset is scaled by depth over focal
            // length: 100 pixels from the centre at z = 2000 with fx = 500 gives x = 400.
            if (z > 0)
                points.emplace_back(float((x - c.d.cx) * z / c.d.fx), float((y - c.d.cy) * z / c.d.fy), float(z));
        }
    cv::Mat r(3, 3, CV_64F), rvec, tvec = (cv::Mat_<double>(3, 1) << c.T.x, c.T.y, c.T.z);
    for (int i = 0; i < 9; ++i) r.at<double>(i / 3, i % 3) = c.R.m[i / 3][i % 3];
    // projectPoints is given the rotation as a vector, so the 3 x 3 matrix is converted once,
    // outside the timing.
    cv::Rodrigues(r, rvec);
    const cv::Mat k = (cv::Mat_<double>(3, 3) << c.c.fx, 0, c.c.cx, 0, c.c.fy, c.c.cy, 0, 0, 1);
    std::vector<cv::Point2f> projected;
    for (auto _ : state) {
        // noArray stands for no lens distortion, which leaves the plain pinhole projection.
        cv::projectPoints(points, rvec, tvec, k, cv::noArray(), projected);
        benchmark::DoNotOptimize(projected.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DepthToColorOpenCv);

void MeshUpdate640x480(benchmark::State& state) {
    const Frame& f = TheFrame();
    // Declared outside the loop, so every iteration writes into the same output object.
    DepthMeshOutput mesh;
    for (auto _ : state) {
        BuildDepthMesh(f.depth.data(), f.configuration.width, f.configuration.height, f.configuration.intrinsics,
                       {.step = 4}, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(MeshUpdate640x480)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter, 5);
    // Both result lines are printed without checking the value, and a missed goal does not change
    // the exit code.
    std::printf("RATIO depth_to_color_vs_opencv_projectpoints %.3f goal <= 1.0\n",
                reporter.Ratio("DepthToColorPicture", "DepthToColorOpenCv"));
    std::printf("TIME mesh_update_640x480 %.3f goal <= 10\n", reporter.Fastest("MeshUpdate640x480"));
    benchmark::Shutdown();
    return 0;
}
