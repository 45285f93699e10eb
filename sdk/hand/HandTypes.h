#pragma once

#include <cstdint>

// The enumerations of the hand subsystem (32-bit integers; the pose index enters the gesture
// network's input, the gesture index is the network's output position).
namespace Vantrix::V0::Hand {

enum class HandStatus : std::int32_t {
    RightHand = 0,
    LeftHand = 1,
    NoHand = 2,
    Tip = 3,
    BothHands = 4,
    UnknownHand = 5,
};

enum class UserHand : std::int32_t { RightHand = 0, LeftHand = 1, AutoSelection = 2 };

enum class GestureHand : std::int32_t { Unknown = 0, RightHand = 1, LeftHand = 2, BothHands = 3 };

enum class HandPointIndex : std::int32_t {
    PinkyTip = 0,
    PinkyJoint = 1,
    RingTip = 2,
    RingJoint = 3,
    MidTip = 4,
    MidJoint = 5,
    IndexTip = 6,
    IndexJoint = 7,
    ThumbTip = 8,
    ThumbJoint = 9,
    ThumbRoot = 10,
    WristPinkySide = 11,
    WristThumbSide = 12,
    HandCenter = 13,
    ArmCenter = 14,
    PinkyRoot = 15,
    RingRoot = 16,
    MidRoot = 17,
    IndexRoot = 18,
};

enum class PoseIndex : std::int32_t {
    Fist = 0,
    Shot = 1,
    Peace = 2,
    ThumbIn = 3,
    PinkyOut = 4,
    OpenPalm = 5,
    Pistol = 6,
    OK = 7,
    MiddleAndRingIn = 8,
    ThreeFingers = 9,
    ThumbUp = 10,
    Tel = 11,
    Fox = 12,
    PreSnap = 13,
    Heart = 14,
    None = 999,
};

enum class GestureIndex : std::int32_t {
    None = 0,
    Others = 1,
    Bloom = 2,
    AirTap = 3,
    SnapFinger = 4,
    FingerThrow = 5,
    HandThrow = 6,
    Shoot = 7,
    Punch = 8,
    Milk = 9,
    Bye = 10,
    HandSwipe = 11,
    ThumbTap = 12,
    TurnKnob = 13,
    Finish = 14,
    Eat = 15,
    Twinkle = 16,
    Hobby = 17,
    Beard = 18,
    Nose = 19,
    ComeOn = 20,
    Flick = 21,
    Darts = 22,
    Chop = 23,
    ReverseSwipe = 24,
};
inline constexpr int GestureIndexCount = 25;

// The gesture's name ("Bloom"), or "Gesture N" for a number outside the enumeration.
const char* GestureName(GestureIndex gesture);
// The pose's name ("OpenPalm"); "None" for None and for numbers outside the enumeration.
const char* PoseIndexName(PoseIndex pose);

// The channel of a hand frame that carries the hand record.
enum class ChannelIds : std::int32_t { Hand = 0 };

}  // namespace Vantrix::V0::Hand
