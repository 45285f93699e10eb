#include "app/main/KvarOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace KvApp {
namespace {

std::optional<long> ParseCount(const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string KvarUsage() {
    return "usage: kvar [options]\n"
           "Runs the app headless on the simulated phone.\n"
           "  --device-root DIR  folder standing in for the phone's storage\n"
           "                     (default $KVAR_DEVICE_ROOT or ~/.local/share/kvar/device)\n"
           "  --scenario FILE    scenario of the simulated world (JSON)\n"
           "  --scene NAME       scene to load (default: the app's start-up scene)\n"
           "  --frames N         run N frames\n"
           "  --seconds S        run S seconds of app time (at the target frame rate)\n"
           "  --out DIR          write pictures and the run's log here\n"
           "  --png-every N      write the screen as PNG every N frames into --out\n"
           "  --help             show this text\n";
}

ParseResult ParseKvarOptions(const std::vector<std::string>& args) {
    KvarOptions o;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        static const char* kWithValue[] = {"--device-root", "--scenario", "--scene", "--frames",
                                           "--seconds",     "--out",      "--png-every"};
        bool known = false;
        for (const char* name : kWithValue) known |= a == name;
        if (!known) return fail("unknown option \"" + a + "\" (see --help)");
        if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--device-root") {
            o.deviceRoot = v;
        } else if (a == "--scenario") {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(v, ec))
                return fail("scenario file not found: " + v);
            o.scenario = v;
        } else if (a == "--scene") {
            if (v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--frames") {
            o.frames = ParseCount(v);
            if (!o.frames) return fail("--frames needs a whole number of frames, got \"" + v + "\"");
        } else if (a == "--seconds") {
            o.seconds = ParseSeconds(v);
            if (!o.seconds) return fail("--seconds needs a number of seconds, got \"" + v + "\"");
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--png-every") {
            o.pngEvery = ParseCount(v);
            if (!o.pngEvery || *o.pngEvery == 0)
                return fail("--png-every needs a positive number of frames, got \"" + v + "\"");
        }
    }
    if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
    if (o.pngEvery && o.out.empty()) return fail("--png-every needs --out");
    return {o, {}};
}

}  // namespace KvApp
