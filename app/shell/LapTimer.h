#pragma once

#include <string_view>

namespace Common {

// A stopwatch on the engine's real time (Engine::Time::realtimeSinceStartup), started when the
// instance is made: each lap reports the milliseconds since the previous one. Main thread.
class LapTimer {
public:
    static LapTimer& Instance();

    // Milliseconds since the previous lap (the first: since the instance was made), cut toward
    // zero; with `log` the console gets "name:diff".
    int Lap(std::string_view name, bool log = true);

private:
    LapTimer();
    double start_ = 0;
    double previous_ = 0;
};

}  // namespace Common
