/*
 * Measures laps as differences between readings that are all taken relative to start_, so
 * previous_ holds milliseconds since creation.
 */
#include "app/shell/LapTimer.h"

#include <charconv>
#include <string>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace Common {

LapTimer& LapTimer::Instance() {
    static LapTimer instance;
    return instance;
}

LapTimer::LapTimer() : start_(Engine::Time::realtimeSinceStartupAsDouble()) {}

int LapTimer::Lap(std::string_view name, bool log) {
    const double ms = (Engine::Time::realtimeSinceStartupAsDouble() - start_) * 1000.0;
    const double diff = ms - previous_;
    if (log) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, diff);
        Engine::Console::Log(std::string(name) + ":" + std::string(buffer, ec == std::errc() ? end : buffer));
    }
    previous_ = ms;
    // The cast drops the fraction, so 19.9 returns 19, while the logged text keeps it.
    return static_cast<int>(diff);
}

}  // namespace Common
