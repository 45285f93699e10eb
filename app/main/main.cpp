// kvar: boots the engine on the simulated phone and runs the app headless.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/main/KvarOptions.h"
#include "app/main/KvarRun.h"
#include "engine/core/Console.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = KvApp::ParseKvarOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "kvar: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(KvApp::KvarUsage().c_str(), stdout);
        return 0;
    }
    try {
        return KvApp::RunKvar(*parsed.options);
    } catch (const std::exception& e) {
        // Every input error is reported where it is found; this is a defect, still said whole.
        Engine::Console::LogError(std::string("kvar: internal error: ") + e.what());
        return 70;
    }
}
