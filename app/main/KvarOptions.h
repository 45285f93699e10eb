#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KvApp {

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
};

struct ParseResult {
    std::optional<KvarOptions> options;
    std::string error;  // set when options is empty
};

// Parses argv (without the program name). Checks that files named by options exist.
ParseResult ParseKvarOptions(const std::vector<std::string>& args);

std::string KvarUsage();

}  // namespace KvApp
