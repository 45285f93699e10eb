// Films the phone camera of a scenario into an MP4 with its sidecar (FILE.json):
//   kvar_camera_video --scenario S.json --out FILE.mp4 [--from SECONDS] [--frames N] [--fps N]
//                     [--size WxH] [--camera ID] [--quality CRF]
// The packaged body video (the VideoBodies scene's) is made with
//   kvar_camera_video --scenario assets/Scenarios/dadorira_body.json --from 1.0 --frames 105
//       --out assets/StreamingAssets/Video/body_walk.mp4
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/SafeFile.h"
#include "platform/device/CameraVideoRecorder.h"

namespace {

// Returns 2 for a wrong command line, so that main can pass it straight on; failures in the work
// itself return 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: kvar_camera_video --scenario S.json --out FILE.mp4 [--from SECONDS] [--frames N] "
                 "[--fps N] [--size WxH] [--camera ID] [--quality CRF]\n");
    return 2;
}

// Accepts a number only when it is the whole text and lies within lo to hi, both included. "30fps"
// fails because strtod stops at the f, an empty text because end stays at text, and NaN because it
// fails both comparisons. out is overwritten even on a refusal, so callers read it only after
// true.
bool Number(const char* text, double lo, double hi, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenarioPath, out;
    kvar::device::CameraVideoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Options come in pairs, so a name in last place has no value.
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        double n = 0;
        // A value out of range makes its own condition false and falls through to Usage: "--fps 0"
        // is refused just like an unknown option. Whole-number options drop a fraction, so
        // "--frames 10.9" gives 10.
        if (a == "--scenario") scenarioPath = v;
        else if (a == "--out") out = v;
        else if (a == "--camera") options.camera = v;
        else if (a == "--from" && Number(v, 0, 1e6, n)) options.fromSeconds = n;
        else if (a == "--frames" && Number(v, 1, 100000, n)) options.frames = static_cast<int>(n);
        else if (a == "--fps" && Number(v, 1, 240, n)) options.frameRate = static_cast<int>(n);
        else if (a == "--quality" && Number(v, 0, 51, n)) options.quality = static_cast<int>(n);
        else if (a == "--size" && std::sscanf(v, "%dx%d", &options.width, &options.height) == 2) continue;
        else return Usage();
    }
    // Only these two are required; the others keep the defaults of CameraVideoOptions.
    if (scenarioPath.empty() || out.empty()) return Usage();
    std::string error;
    // The recorder takes the scenario's text as well as the device loaded from it, hence the
    // separate read.
    const auto text = Engine::SafeFile::Read(scenarioPath, error);
    if (!text) {
        std::fprintf(stderr, "kvar_camera_video: %s\n", error.c_str());
        return 1;
    }
    kvar::device::ScenarioError refused;
    auto device = kvar::device::SimulatedDevice::Load(scenarioPath, refused);
    if (!device) {
        std::fprintf(stderr, "kvar_camera_video: %s\n", refused.Message().c_str());
        return 1;
    }
    if (!kvar::device::CameraVideoRecorder::Record(*device, *text, options, out, error)) {
        std::fprintf(stderr, "kvar_camera_video: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s and its sidecar: %d frames of %d x %d from %.2f s\n", out.c_str(), options.frames,
                options.width, options.height, options.fromSeconds);
    return 0;
}
