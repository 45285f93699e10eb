/*
 * Turns kvar's argument list into a checked KvarOptions or a single error message, and builds the
 * help text. ParseKvarOptions walks the arguments once, checks each value as it meets it, and
 * leaves rules that involve two options until after the loop. The small parsers return an empty
 * optional on bad text, which the caller turns into a message naming the option.
 */
#include "app/main/KvarOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/scene/SceneManager.h"

namespace KvApp {
namespace {

// Accepts whole numbers from 0 to max. from_chars reports overflow as an error instead of
// wrapping, and comparing end with the text's end refuses leftovers such as "12x".
std::optional<long> ParseCount(const std::string& text, long max) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

// stod throws on text without a number and on values out of double's range, and both become an
// empty result. It also stops early at trailing text: "1s" uses one of two characters, so the
// length check refuses it.
std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        // isfinite is needed for "nan", which stod accepts and which would pass both range
        // comparisons.
        if (used != text.size() || !std::isfinite(value) || value < 0 || value > kMaxSeconds)
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An absolute phone path of a folder other than the root, without "." or ".." parts.
bool IsPhoneFolder(const std::string& path) {
    if (path.size() < 2 || path.front() != '/') return false;
    std::size_t pos = 1;
    // Takes one part per turn. For "/sdcard/rec" the parts are "sdcard" (1 to 7) and "rec" (8 to
    // 11); pos then becomes 12, past the size of 11, and the loop ends.
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        const std::string part = path.substr(pos, next - pos);
        if (part == "." || part == "..") return false;
        pos = next + 1;
    }
    return true;
}

// The argument quoted when a shell would split or expand it.
std::string Quoted(const std::string& arg) {
    // An empty argument must be quoted too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n'\"\\$`*?[]{}()<>|&;#~") == std::string::npos)
        return arg;
    std::string out = "'";
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string AvailableScenes() {
    std::string list;
    for (const std::string& name : Engine::SceneManager::SceneFileNames())
        list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? std::string("none found") : list;
}

std::string KvarUsage() {
    return "usage: kvar [options]\n"
           "Runs the app headless on the simulated phone.\n"
           "  --device-root DIR  folder standing in for the phone's storage\n"
           "                     (default $KVAR_DEVICE_ROOT or ~/.local/share/kvar/device)\n"
           "  --scenario FILE    scenario of the simulated world (JSON)\n"
           "  --scene NAME       scene to load (default: Startup, the app's start-up scene)\n"
           "                     scenes: " +
           AvailableScenes() +
           "\n"
           "  --frames N         run N frames (at most 108000)\n"
           "  --seconds S        run S seconds of app time at 30 frames per second (at most\n"
           "                     3600: one hour, as long as a phone runs its cameras)\n"
           "  --out DIR          write pictures and the run's log (kvar.log) here\n"
           "  --png-every N      write the screen as PNG every N frames into --out\n"
           "  --record DIR       record the ToF and colour streams into DIR/tof and DIR/color,\n"
           "                     folders of the simulated phone (DIR is a phone path such as\n"
           "                     /sdcard/rec: under --device-root on this machine)\n"
           "  --play DIR         the ToF and colour managers play DIR's recordings instead of\n"
           "                     starting their live streams\n"
           "  --help             show this text\n";
}

// A repeated option overwrites its earlier value, so the last one counts. The first error ends the
// parse.
ParseResult ParseKvarOptions(const std::vector<std::string>& args) {
    KvarOptions o;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument beside --help is still an error.
            o.help = true;
            continue;
        }
        static const char* kWithValue[] = {"--device-root", "--scenario", "--scene",
                                           "--frames",      "--seconds",  "--out",
                                           "--png-every",   "--record",   "--play"};
        bool known = false;
        for (const char* name : kWithValue) known |= a == name;
        // Checked before the value is looked for, so a mistyped last option is called unknown and
        // not blamed for a missing value.
        if (!known) return fail("unknown option \"" + a + "\" (see --help)");
        if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
        // The next argument is the value whatever it looks like: "--out --scene" sets the folder
        // to "--scene".
        const std::string& v = args[++i];
        if (a == "--device-root") {
            o.deviceRoot = v;
        } else if (a == "--scenario") {
            // With an error code the check returns false on a file system error instead of
            // throwing.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(v, ec))
                return fail("scenario file not found: " + v);
            o.scenario = v;
        } else if (a == "--scene") {
            if (v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (a == "--frames") {
            o.frames = ParseCount(v, kMaxFrames);
            // Asks whether the text was parsed, not whether the count is nonzero: 0 frames is
            // accepted.
            if (!o.frames)
                return fail("--frames needs a whole number of frames from 0 to " +
                            std::to_string(kMaxFrames) + " (one hour), got \"" + v + "\"");
        } else if (a == "--seconds") {
            o.seconds = ParseSeconds(v);
            if (!o.seconds)
                return fail(
                    "--seconds needs a number of seconds from 0 to 3600 (one hour), got \"" + v +
                    "\"");
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--record" || a == "--play") {
            if (!IsPhoneFolder(v))
                return fail(a +
                            " needs a folder of the simulated phone: an absolute phone path such "
                            "as /sdcard/Recordings/walk, got \"" +
                            v + "\"");
            (a == "--record" ? o.record : o.play) = v;
        } else if (a == "--png-every") {
            o.pngEvery = ParseCount(v, kMaxFrames);
            if (!o.pngEvery || *o.pngEvery == 0)
                return fail("--png-every needs a positive number of frames, got \"" + v + "\"");
        }
    }
    // Rules between options wait until here, so the order in which they were given does not
    // matter.
    if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
    // The empty test comes first because two options not given would also compare equal. Paths are
    // compared as text.
    if (!o.record.empty() && o.record == o.play)
        return fail("--record and --play name the same folder");
    o.commandLine = "kvar";
    // Quoted argument by argument, so the logged line can be pasted into a shell and gives the
    // same arguments.
    for (const std::string& arg : args) o.commandLine += " " + Quoted(arg);
    if (o.pngEvery && o.out.empty()) return fail("--png-every needs --out");
    return {o, {}};
}

}  // namespace KvApp
