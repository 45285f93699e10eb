/*
 * Maps gesture and pose numbers to fixed strings by table position, so the order of both tables
 * must follow the enumerator values.
 */
#include "sdk/hand/HandTypes.h"

#include <cstdint>
#include <iterator>

namespace Vantrix::V0::Hand {

const char* GestureName(GestureIndex gesture) {
    // The declared size refuses a surplus name at compile time, but a missing one would leave a
    // null pointer in the last place.
    static constexpr const char* kNames[GestureIndexCount] = {
        "None",     "Others",  "Bloom",     "AirTap",   "SnapFinger", "FingerThrow", "HandThrow",
        "Shoot",    "Punch",   "Milk",      "Bye",      "HandSwipe",  "ThumbTap",    "TurnKnob",
        "Finish",   "Eat",     "Twinkle",   "Hobby",    "Beard",      "Nose",        "ComeOn",
        "Flick",    "Darts",   "Chop",      "ReverseSwipe"};
    const auto i = static_cast<int>(gesture);
    return i >= 0 && i < GestureIndexCount ? kNames[i] : "Gesture";
}

const char* PoseIndexName(PoseIndex pose) {
    static constexpr const char* kNames[] = {"Fist",    "Shot",         "Peace",   "ThumbIn", "PinkyOut",
                                             "OpenPalm", "Pistol",      "OK",      "MiddleAndRingIn",
                                             "ThreeFingers", "ThumbUp", "Tel",     "Fox",     "PreSnap",
                                             "Heart"};
    // Going through an unsigned type turns negative numbers into large ones, so one comparison
    // rejects them along with 999, the value of None.
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(pose));
    return i < std::size(kNames) ? kNames[i] : "None";
}

}  // namespace Vantrix::V0::Hand
