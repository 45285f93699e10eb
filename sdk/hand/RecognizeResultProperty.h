#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "sdk/hand/HandTypes.h"

namespace Vantrix::V0::Hand {

// One decoded hand frame: which hands were recognised, 19 points per hand (metres, in the
// hand record's decoded axes: x = -b, y = a, z = c of the raw millimetres) and 15 pose levels
// per hand. Also the payload of the gesture ring buffers. The arrays are shared, never changed
// after a record is published: a record that changes a hand's points holds new arrays.
struct RecognizeResultProperty {
    using Points = std::shared_ptr<const std::vector<Engine::Vector3>>;
    using Levels = std::shared_ptr<const std::vector<float>>;

    static constexpr std::size_t RecordBytes = 584;
    static constexpr int PointsPerHand = 19;
    static constexpr int PoseLevelsPerHand = 15;

    // The empty record: status RightHand, four empty arrays, processing time 0.
    HandStatus handStatus = HandStatus::RightHand;
    Points featurePointsLeft = Empty<Engine::Vector3>();
    Points featurePointsRight = Empty<Engine::Vector3>();
    Levels poseLevelsLeft = Empty<float>();
    Levels poseLevelsRight = Empty<float>();
    std::int32_t processTime = 0;

    // Decodes a raw hand record. Nothing for a record of another size than 584 bytes or with
    // a value that is not finite (`why` says which); nothing is read past `raw`. The status is
    // NoHand when no point lies in front of the camera (every z at most 0).
    static std::optional<RecognizeResultProperty> Decode(std::span<const std::uint8_t> raw,
                                                         std::string& why);

    template <class T>
    static std::shared_ptr<const std::vector<T>> Empty() {
        static const auto empty = std::make_shared<const std::vector<T>>();
        return empty;
    }
};

}  // namespace Vantrix::V0::Hand
