#pragma once

#include <cstdint>
#include <mutex>

namespace Platform::Quillbex {

// Which ToF frames the framework is producing, for the streams that are computed from them
// (the hand recogniser): the number of running ToF feeds (started ToF streams, and outside
// sources feeding the framework through a function stream) and the ToF configuration of the
// newest one (with its size, which names the camera of an outside source's depth). Thread-safe.
class TofFeed {
public:
    static TofFeed& Instance();

    // A feed starts with the ToF configuration `uid` at `frameRate` frames per second.
    void Started(std::int32_t uid, double frameRate, std::int32_t width = 0, std::int32_t height = 0);
    // A feed that started stops.
    void Stopped();

    struct State {
        int running = 0;
        std::int32_t uid = 0;
        double frameRate = 30;
        std::int32_t width = 0, height = 0;
    };
    State Current() const;

private:
    TofFeed() = default;
    mutable std::mutex mutex_;
    State state_;
};

}  // namespace Platform::Quillbex
