// device_render: renders one moment of a scenario on the simulated device and writes what the
// sensors deliver as PNG pictures, to look at:
//   <out>/depth.png       ToF depth in false colour (near blue .. far red, black: no depth)
//   <out>/confidence.png  ToF confidence as grey levels
//   <out>/color.png       the colour frame, decoded back from the delivered format
//   <out>/labels.png      (with --labels) what each colour pixel sees, one colour per kind
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/device/Nv21Decoder.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/device/tools/PngFile.h"

using namespace kvar::device;

namespace {

// Goes to stderr, so it does not mix with the report on stdout. Each caller in main ends with exit
// code 2 afterwards.
void Usage() {
    std::fprintf(stderr,
                 "usage: device_render --scenario FILE [--time SECONDS] [--out DIR]\n"
                 "       [--config UID] [--color-camera ID] [--color-size WxH]\n"
                 "       [--format nv21|bgra|rgb] [--padding BYTES] [--seed N] [--threads N]\n"
                 "       [--labels]\n");
}

// Turbo-like false colour for v in [0, 1].
void FalseColor(double v, uint8_t* o) {
    // Each channel is a fifth-degree polynomial in v, evaluated from the innermost bracket
    // outwards.
    const double r =
        0.13572138 +
        v * (4.61539260 +
             v * (-42.66032258 + v * (132.13108234 + v * (-152.94239396 + v * 59.28637943))));
    const double g =
        0.09140261 + v * (2.19418839 + v * (4.84296658 + v * (-14.18503333 +
                                                              v * (4.27729857 + v * 2.82956604))));
    const double b =
        0.10667330 +
        v * (12.64194608 +
             v * (-60.58204836 + v * (110.36276771 + v * (-89.90310912 + v * 27.34824973))));
    // The clamp is needed because the polynomials leave [0, 1]: at v = 1 blue comes to about
    // -0.026 and becomes 0, giving (144, 13, 0). At v = 0 the result is (35, 23, 27), so even the
    // nearest depth differs from the pure black of a pixel without depth. Adding 0.5 rounds to the
    // nearest byte.
    o[0] = static_cast<uint8_t>(std::clamp(r, 0.0, 1.0) * 255 + 0.5);
    o[1] = static_cast<uint8_t>(std::clamp(g, 0.0, 1.0) * 255 + 0.5);
    o[2] = static_cast<uint8_t>(std::clamp(b, 0.0, 1.0) * 255 + 0.5);
}

// Reads the i-th signed 16-bit value, low byte first: bytes E8 03 give 1000. The index counts
// values, not bytes, so b must hold at least 2 * i + 2 bytes.
int16_t Sample(const std::vector<uint8_t>& b, size_t i) {
    return static_cast<int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
}

// Reports the outcome itself, so main only has to stop with exit code 1 on false. The buffer must
// hold exactly w * h * 3 bytes, otherwise PngFile::WriteRgb refuses it.
bool Write(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
    std::string error;
    if (!PngFile::WriteRgb(path, w, h, rgb, error)) {
        std::fprintf(stderr, "device_render: %s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), w, h);
    return true;
}

}  // namespace

// Exit code 2 means a bad command line, 1 a failure to load, render or write. Pictures are written
// as soon as they are ready, so a failure in the colour part leaves the ToF pictures of this run
// in place.
int main(int argc, char** argv) {
    std::string scenario, out = ".", colorCamera, format = "nv21";
    double time = 0;
    int uid = -1, colorW = 0, colorH = 0, padding = 0, threads = 1;
    bool labels = false;
    DeviceOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the value after the current option and moves i past it, so the loop does not read
        // that value as an option. An option at the very end of the line has no value and ends the
        // program.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--scenario")
            scenario = next();
        else if (a == "--time")
            time = std::atof(next());
        else if (a == "--out")
            out = next();
        else if (a == "--config")
            uid = std::atoi(next());
        else if (a == "--color-camera")
            colorCamera = next();
        else if (a == "--color-size") {
            // Both numbers are required: "1280x720" converts two values, while "1280" converts one
            // and is refused.
            if (std::sscanf(next(), "%dx%d", &colorW, &colorH) != 2) {
                Usage();
                return 2;
            }
        } else if (a == "--format")
            format = next();
        else if (a == "--padding")
            padding = std::atoi(next());
        else if (a == "--seed")
            options.seed = std::strtoull(next(), nullptr, 10);
        else if (a == "--threads")
            threads = std::atoi(next());
        else if (a == "--labels")
            labels = true;
        else {
            Usage();
            return 2;
        }
    }
    if (scenario.empty() || (format != "nv21" && format != "bgra" && format != "rgb")) {
        Usage();
        return 2;
    }
    options.threads = threads;
    ScenarioError error;
    auto device = SimulatedDevice::Load(scenario, error, options);
    if (!device) {
        std::fprintf(stderr, "device_render: %s\n", error.Message().c_str());
        return 1;
    }
    const PhoneModel& model = device->Model();
    // A negative number, which is also the initial value, stands for the model's default
    // configuration.
    if (uid < 0) uid = model.DefaultConfigurationUid();
    const TofConfiguration* config = model.FindConfiguration(uid);
    if (!config) {
        std::fprintf(stderr, "device_render: model %s has no ToF configuration %d\n",
                     model.Name().c_str(), uid);
        return 1;
    }
    // Without an explicit choice, the colour picture comes from the camera paired with the chosen
    // ToF configuration, so this has to follow the lookup of config.
    if (colorCamera.empty()) colorCamera = config->colorCameraId;
    if (colorW == 0) {
        colorW = 1280;
        colorH = 720;
    }
    // Seconds become nanoseconds, 1.5 giving 1500000000. The same tNs goes to the ToF frame, the
    // colour frame, the labels and the printed positions, so they all show one moment.
    const int64_t tNs = static_cast<int64_t>(std::llround(time * 1e9));

    auto tof = device->CreateTofRenderer(uid);
    TofFrame frame;
    tof->Render(tNs, frame);
    // Widening before the multiplication keeps the product out of int arithmetic.
    const size_t n = static_cast<size_t>(frame.width) * frame.height;
    // Both buffers start as zeros. The loop colours a depth pixel only when d > 0, so the others
    // stay black.
    std::vector<uint8_t> depth(n * 3), conf(n * 3);
    size_t valid = 0;
    for (size_t i = 0; i < n; ++i) {
        const int d = Sample(frame.depth, i), c = Sample(frame.confidence, i);
        if (d > 0) {
            ++valid;
            // The depth value counts thousandths of the unit of unambiguousRange. With a range of
            // 5, a value of 2500 maps to 0.5, and anything beyond 5000 stays at the far end of the
            // scale.
            FalseColor(std::clamp(d / (config->unambiguousRange * 1000.0), 0.0, 1.0),
                       &depth[i * 3]);
        }
        // The square root lifts weak amplitudes so that they remain visible: a quarter of
        // amplitudeMax gives 0.5 and grey level 128 instead of 64. Amplitudes above the maximum
        // stay at 255.
        const uint8_t g = static_cast<uint8_t>(
            std::clamp(std::sqrt(c / model.TofNoise().amplitudeMax), 0.0, 1.0) * 255 + 0.5);
        conf[i * 3] = conf[i * 3 + 1] = conf[i * 3 + 2] = g;
    }
    std::printf("tof configuration %d (%s) %dx%d at t=%.3f s: %zu of %zu pixels with depth\n", uid,
                config->name.c_str(), frame.width, frame.height, time, valid, n);
    if (!Write(out + "/depth.png", frame.width, frame.height, depth) ||
        !Write(out + "/confidence.png", frame.width, frame.height, conf)) {
        return 1;
    }

    auto color = device->CreateColorRenderer(colorCamera, colorW, colorH);
    // No renderer comes back for a camera or size that is not offered. By now depth.png and
    // confidence.png are already written.
    if (!color) {
        std::fprintf(stderr, "device_render: colour camera %s offers no %dx%d\n",
                     colorCamera.c_str(), colorW, colorH);
        return 1;
    }
    ColorFrame picture;
    const ColorFormat cf = format == "nv21"   ? ColorFormat::NV21
                           : format == "bgra" ? ColorFormat::BGRA
                                              : ColorFormat::RGB;
    // The layout pads the last row like the others. It is passed for every format, though it
    // describes NV21 rows.
    color->Render(tNs, cf, picture, Nv21Layout{padding, true});
    std::vector<uint8_t> rgb;
    // The PNG writer takes only packed RGB, so each delivered format is brought to that here. The
    // decoder receives the delivered bytes and the picture size, but not the padding.
    if (cf == ColorFormat::NV21) {
        std::string why;
        if (!Nv21Decoder::ToRgb(picture.data, colorW, colorH, rgb, why)) {
            std::fprintf(stderr, "device_render: %s\n", why.c_str());
            return 1;
        }
    } else if (cf == ColorFormat::BGRA) {
        rgb.resize(static_cast<size_t>(colorW) * colorH * 3);
        // Four bytes per pixel become three: blue and red change places and the fourth byte is
        // dropped.
        for (size_t i = 0; i < rgb.size() / 3; ++i) {
            rgb[i * 3] = picture.data[i * 4 + 2];
            rgb[i * 3 + 1] = picture.data[i * 4 + 1];
            rgb[i * 3 + 2] = picture.data[i * 4];
        }
    } else {
        rgb = picture.data;
    }
    // The byte count is that of the delivered buffer, not of the RGB picture made from it.
    std::printf("colour camera %s %dx%d %s: %zu bytes\n", colorCamera.c_str(), colorW, colorH,
                ColorFormatName(cf), picture.data.size());
    if (!Write(out + "/color.png", colorW, colorH, rgb)) return 1;

    if (labels) {
        std::vector<SurfaceLabel> l;
        color->Labels(tNs, l);
        // The row is picked by the numeric value of the surface kind. The rows must therefore keep
        // the order of that enumeration, and a kind added there needs a row here.
        static const uint8_t kColors[7][3] = {{120, 180, 255}, {150, 100, 50}, {230, 230, 230},
                                              {180, 170, 150}, {90, 60, 30},   {220, 40, 40},
                                              {250, 200, 40}};
        // Sized by the labels received. Write refuses the picture if their number is not colorW *
        // colorH.
        std::vector<uint8_t> img(l.size() * 3);
        for (size_t i = 0; i < l.size(); ++i) {
            std::memcpy(&img[i * 3], kColors[static_cast<int>(l[i].kind)], 3);
        }
        if (!Write(out + "/labels.png", colorW, colorH, img)) return 1;
    }
    // The positions of hands and people go to stdout only, as numbers to compare with the
    // pictures.
    for (const HandState& h : device->GetWorld().Hands(tNs)) {
        std::printf("hand %s: wrist-centre (%.3f, %.3f, %.3f)\n", h.name.c_str(),
                    h.points[static_cast<int>(HandPoint::HandCenter)].x,
                    h.points[static_cast<int>(HandPoint::HandCenter)].y,
                    h.points[static_cast<int>(HandPoint::HandCenter)].z);
    }
    for (const BodyState& b : device->GetWorld().Bodies(tNs)) {
        const Vec3& c = b.joints[static_cast<int>(BodyJoint::Center)];
        std::printf("person %s: centre (%.3f, %.3f, %.3f)\n", b.name.c_str(), c.x, c.y, c.z);
    }
    return 0;
}
