#pragma once

#include <cstdint>
#include <string>

namespace KvApp {

// Keeps the simulated phone's sensor framework in lock-step with the engine's clock in a
// headless run: frames are announced when the scenario time says they are due, not when the
// host's wall clock does, so every run delivers the same frames at the same engine frames.
// Uses the framework stand-in's host controls, looked up in the same library the SDK opens.
class PhoneClock {
public:
    // False (with the reason) when the library or its controls cannot be found.
    bool Open(const std::string& libraryPath, std::string& error);
    // Delivers every frame due by `scenarioSeconds`; returns when their callbacks have run.
    std::uint64_t AdvanceTo(double scenarioSeconds);

private:
    using SetManual = void (*)(std::int32_t);
    using Advance = std::uint64_t (*)(std::uint64_t);
    Advance advance_ = nullptr;
};

}  // namespace KvApp
