/*
 * Maps hand enumeration values to fixed texts by array position, and gives the decimal number for
 * a value that has none.
 */
#include "app/sdkfacade/HandNames.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace KvApp::SDK {
namespace {

template <std::size_t N>
const char* Pick(std::int32_t value, const std::array<const char*, N>& names) {
    // The sign is tested first, because a negative value cast to size_t would become huge.
    if (value >= 0 && static_cast<std::size_t>(value) < N) return names[value];
    // Numbers outside the enumeration: kept for the program's life, like the names.
    static std::mutex mutex;
    static std::unordered_map<std::int32_t, std::string> numbers;
    std::lock_guard lock(mutex);
    // Each number is stored once. Map nodes don't move on a rehash, so pointers handed out earlier
    // stay valid.
    return numbers.try_emplace(value, std::to_string(value)).first->second.c_str();
}

// Order matters: the position is the enumeration value, from Fist (0) to Heart (14).
constexpr std::array<const char*, 15> kPoses = {
    "Fist", "Shot", "Peace", "ThumbIn", "PinkyOut", "OpenPalm", "Pistol", "OK",
    "MiddleAndRingIn", "ThreeFingers", "ThumbUp", "Tel", "Fox", "PreSnap", "Heart"};
constexpr std::array<const char*, 6> kStatuses = {"RightHand", "LeftHand", "NoHand",
                                                  "Tip",       "BothHands", "UnknownHand"};
constexpr std::array<const char*, 4> kGestureHands = {"Unknown", "RightHand", "LeftHand", "BothHands"};

}  // namespace

const char* PoseName(Vantrix::V0::Hand::PoseIndex pose) {
    // None is 999, far outside the table, and would otherwise come out as "999".
    if (pose == Vantrix::V0::Hand::PoseIndex::None) return "None";
    return Pick(static_cast<std::int32_t>(pose), kPoses);
}

const char* HandStatusName(Vantrix::V0::Hand::HandStatus status) {
    return Pick(static_cast<std::int32_t>(status), kStatuses);
}

const char* GestureHandName(Vantrix::V0::Hand::GestureHand hand) {
    return Pick(static_cast<std::int32_t>(hand), kGestureHands);
}

}  // namespace KvApp::SDK
