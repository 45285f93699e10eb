/*
 * Joins one shared run of eleven bones with one of two endings at compile time, and hands out the
 * finished table for a mode as a view that copies nothing.
 */
#include "sdk/handmodel/HandBones.h"

#include <array>
#include <cstddef>

namespace Vantrix::V0::Hand {
namespace {

using P = HandPointIndex;

// Bones 0 to 10, in every mode.
constexpr HandBone kCommon[] = {
    {P::PinkyTip, P::PinkyJoint},       {P::RingTip, P::RingJoint},
    {P::MidTip, P::MidJoint},           {P::IndexTip, P::IndexJoint},
    {P::ThumbTip, P::ThumbJoint},       {P::ThumbJoint, P::ThumbRoot},
    {P::ThumbRoot, P::HandCenter},      {P::WristPinkySide, P::HandCenter},
    {P::WristThumbSide, P::HandCenter}, {P::ArmCenter, P::WristPinkySide},
    {P::ArmCenter, P::WristThumbSide},
};
constexpr HandBone kToCentre[] = {
    {P::IndexJoint, P::HandCenter}, {P::MidJoint, P::HandCenter},
    {P::RingJoint, P::HandCenter},  {P::PinkyJoint, P::HandCenter},
};
constexpr HandBone kThroughRoots[] = {
    {P::IndexJoint, P::IndexRoot}, {P::IndexRoot, P::HandCenter},
    {P::MidJoint, P::MidRoot},     {P::MidRoot, P::HandCenter},
    {P::RingJoint, P::RingRoot},   {P::RingRoot, P::HandCenter},
    {P::PinkyJoint, P::PinkyRoot}, {P::PinkyRoot, P::HandCenter},
};

// N is the tail's own length, so four entries give 11 + 4 = 15 bones and eight give 11 + 8 = 19.
// The shared bones go in first, which keeps their slots equal in both tables.
template <std::size_t N>
constexpr std::array<HandBone, std::size(kCommon) + N> WithCommon(const HandBone (&tail)[N]) {
    std::array<HandBone, std::size(kCommon) + N> all{};
    for (std::size_t i = 0; i < std::size(kCommon); ++i) all[i] = kCommon[i];
    for (std::size_t i = 0; i < N; ++i) all[std::size(kCommon) + i] = tail[i];
    return all;
}

constexpr auto kDirect = WithCommon(kToCentre);
constexpr auto kKnuckle = WithCommon(kThroughRoots);
// HandCollider makes MaxBones colliders and its DrawBone ignores higher slots, so a longer table
// would silently lose its last bones.
static_assert(kKnuckle.size() == HandBones::MaxBones);

}  // namespace

std::span<const HandBone> HandBones::For(RecogMode mode) {
    if (IsKnuckleMode(mode)) return kKnuckle;
    return kDirect;
}

}  // namespace Vantrix::V0::Hand
