#include "sdk/hand/HandTypes.h"

namespace Vantrix::V0::Hand {

const char* GestureName(GestureIndex gesture) {
    static constexpr const char* kNames[GestureIndexCount] = {
        "None",     "Others",  "Bloom",     "AirTap",   "SnapFinger", "FingerThrow", "HandThrow",
        "Shoot",    "Punch",   "Milk",      "Bye",      "HandSwipe",  "ThumbTap",    "TurnKnob",
        "Finish",   "Eat",     "Twinkle",   "Hobby",    "Beard",      "Nose",        "ComeOn",
        "Flick",    "Darts",   "Chop",      "ReverseSwipe"};
    const auto i = static_cast<int>(gesture);
    return i >= 0 && i < GestureIndexCount ? kNames[i] : "Gesture";
}

}  // namespace Vantrix::V0::Hand
