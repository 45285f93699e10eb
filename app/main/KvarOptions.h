#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KvApp {

// The longest run kvar takes: one hour of app time, about as long as a phone runs its cameras
// on one battery charge (108000 frames at 30 frames per second).
inline constexpr double kMaxSeconds = 3600;
inline constexpr long kMaxFrames = 108000;

// What `kvar` was asked to do. Option names are kept stable for scripts.
struct KvarOptions {
    std::string deviceRoot;   // empty: the default device root
    std::string scenario;     // scenario file of the simulated phone; empty: the built-in sample
    std::string scene;        // scene to load; empty: the app's start-up scene
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string out;          // where pictures and logs of the run go; empty: no files
    std::optional<long> pngEvery;
    bool help = false;
    std::string commandLine;  // the arguments as given, for the log's header
};

struct ParseResult {
    std::optional<KvarOptions> options;
    std::string error;  // set when options is empty
};

// Parses argv (without the program name). Checks that files named by options exist.
ParseResult ParseKvarOptions(const std::vector<std::string>& args);

// The help text, with the scenes found under the assets' Scenes folder.
std::string KvarUsage();
// "Boot, DepthViewer, Streams": the scenes kvar can load.
std::string AvailableScenes();

}  // namespace KvApp
