/*
 * Decodes the fixed 584-byte hand record into shared arrays. The layout is status at 0, left
 * points at 4, right points at 232, left levels at 460, right levels at 520 and processing time at
 * 580. The exact size check comes first, and the fixed offsets rely on it.
 */
#include "sdk/hand/RecognizeResultProperty.h"

#include <cmath>
#include <cstring>

namespace Vantrix::V0::Hand {
namespace {

// Copies bytes because the input need not be aligned for T; values are taken in the machine's byte
// order.
template <class T>
T Read(std::span<const std::uint8_t> raw, std::size_t at) {
    T value;
    std::memcpy(&value, raw.data() + at, sizeof(T));
    return value;
}

}  // namespace

std::optional<RecognizeResultProperty> RecognizeResultProperty::Decode(std::span<const std::uint8_t> raw,
                                                                      std::string& why) {
    if (raw.size() != RecordBytes) {
        why = "a hand record of " + std::to_string(raw.size()) + " bytes (584 expected)";
        return std::nullopt;
    }
    RecognizeResultProperty r;
    const auto status = Read<std::int32_t>(raw, 0);
    bool inFront = false;
    // A null result means refusal, with the reason already in `why`. Raw (10, 20, 300) becomes
    // (-0.02, 0.01, 0.3).
    auto points = [&](std::size_t at, const char* hand) -> Points {
        auto out = std::make_shared<std::vector<Engine::Vector3>>(PointsPerHand);
        for (int i = 0; i < PointsPerHand; ++i) {
            const float a = Read<float>(raw, at + 12 * i);
            const float b = Read<float>(raw, at + 12 * i + 4);
            const float c = Read<float>(raw, at + 12 * i + 8);
            if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
                why = std::string("a hand record with a point of the ") + hand + " hand that is not finite";
                return nullptr;
            }
            (*out)[i] = Engine::Vector3(-(b / 1000.0f), a / 1000.0f, c / 1000.0f);
            // Shared by both hands: one point in front on either side keeps the status for the
            // whole record.
            if ((*out)[i].z > 0) inFront = true;
        }
        return out;
    };
    auto levels = [&](std::size_t at, const char* hand) -> Levels {
        auto out = std::make_shared<std::vector<float>>(PoseLevelsPerHand);
        for (int i = 0; i < PoseLevelsPerHand; ++i) {
            (*out)[i] = Read<float>(raw, at + 4 * i);
            if (!std::isfinite((*out)[i])) {
                why = std::string("a hand record with a pose level of the ") + hand + " hand that is not finite";
                return nullptr;
            }
        }
        return out;
    };
    // Evaluation stops at the first null, so `why` names the first bad block in layout order.
    if (!(r.featurePointsLeft = points(4, "left")) || !(r.featurePointsRight = points(232, "right")) ||
        !(r.poseLevelsLeft = levels(460, "left")) || !(r.poseLevelsRight = levels(520, "right")))
        return std::nullopt;
    r.processTime = Read<std::int32_t>(raw, 580);
    // The cast does no range check, so a status number outside the enumeration passes through.
    r.handStatus = inFront ? static_cast<HandStatus>(status) : HandStatus::NoHand;
    return r;
}

}  // namespace Vantrix::V0::Hand
