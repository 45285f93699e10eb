/*
 * Turns a depth-to-colour calibration into a local pose for the current screen orientation. Apply
 * stores four matrices, one per orientation; RotateAccordingToOrientation then picks one with
 * ChooseTransform and TransformOf and converts it with PoseOf. Calibration events, screen turns
 * and StartStream all end in that one method, so the pose depends only on the stored matrices and
 * the state read at that moment. StartStream and CloseStream keep `subscriptions_` in step with
 * the screen event, which OnDestroy needs to leave no handler behind.
 */
#include "sdk/tof/ReorientRelativeColorCamera.h"

#include <bit>

#include "engine/render/Screen.h"
#include "engine/render/XRSettings.h"
#include "engine/scene/Transform.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {
namespace {

using Engine::Matrix4x4;

// An axis change: a 3x3 block with (3, 3) = 1 and no translation; each is its own inverse.
Matrix4x4 AxisChange(float r0c0, float r0c1, float r1c0, float r1c1) {
    // Relies on a new Matrix4x4 being all zero; the entries not set here stay 0.
    Matrix4x4 s;
    s.m00 = r0c0;
    s.m01 = r0c1;
    s.m10 = r1c0;
    s.m11 = r1c1;
    s.m22 = 1.0f;
    s.m33 = 1.0f;
    return s;
}

}  // namespace

void ReorientRelativeColorCamera::ComputeTransforms(const CalibrationSettingsProperty& settings,
                                                    Matrix4x4& ll, Matrix4x4& lr, Matrix4x4& p,
                                                    Matrix4x4& pud) {
    const Matrix& r = settings.R;
    const Vector& t = settings.T;
    // R transposed; T from millimetres to metres, negated and not rotated.
    Matrix4x4 m;
    m.m00 = r.a, m.m01 = r.d, m.m02 = r.g, m.m03 = -0.001f * t.x;
    m.m10 = r.b, m.m11 = r.e, m.m12 = r.h, m.m13 = -0.001f * t.y;
    m.m20 = r.c, m.m21 = r.f, m.m22 = r.i, m.m23 = -0.001f * t.z;
    m.m33 = 1.0f;

    const Matrix4x4 sLL = AxisChange(1, 0, 0, -1);
    const Matrix4x4 sLR = AxisChange(-1, 0, 0, 1);
    const Matrix4x4 sP = AxisChange(0, -1, -1, 0);
    const Matrix4x4 sPUD = AxisChange(0, 1, 1, 0);
    // S * M * S expresses the same transform in changed axes. Each S mirrors (determinant -1), but
    // applied on both sides it keeps M's determinant, so a rotation stays a rotation that a
    // quaternion can hold. For T = (10, 20, 30) mm, M's translation is (-0.01, -0.02, -0.03); sLL
    // flips y to give (-0.01, 0.02, -0.03), and sP maps (x, y) to (-y, -x), giving (0.02, 0.01,
    // -0.03).
    ll = sLL * m * sLL;
    lr = sLR * m * sLR;
    p = sP * m * sP;
    pud = sPUD * m * sPUD;
}

ReorientRelativeColorCamera::Choice ReorientRelativeColorCamera::ChooseTransform(
    bool xrDisplay, std::int32_t enabledOrientations, bool deviceLandscapeRight,
    std::int32_t screenAngle) {
    constexpr Choice kLeft{Orientation::LandscapeLeft, 0};
    constexpr Choice kRight{Orientation::LandscapeRight, 180};
    if (xrDisplay) {
        const auto flags = static_cast<std::uint32_t>(enabledOrientations);
        // With two or more flags set, the way the phone is held decides. A single flag decides by
        // itself, and no flag at all ends in landscape left. std::popcount accepts only unsigned
        // types, hence the cast.
        if (std::popcount(flags) > 1) return deviceLandscapeRight ? kRight : kLeft;
        return enabledOrientations == static_cast<std::int32_t>(EnabledOrientation::LandscapeRight)
                   ? kRight
                   : kLeft;
    }
    switch (screenAngle) {
        case 0:
            return kLeft;
        case 90:
            return {Orientation::PortraitUpsideDown, 90};
        case 180:
            return kRight;
        case 270:
            return {Orientation::Portrait, 270};
        default:
            return {Orientation::LandscapeLeft, screenAngle};
    }
}

ReorientRelativeColorCamera::Pose ReorientRelativeColorCamera::PoseOf(const Matrix4x4& m,
                                                                      std::int32_t angle) {
    const Engine::Vector3 forward = m.MultiplyVector({0, 0, 1});
    const Engine::Vector3 up = m.MultiplyVector({0, 1, 0});
    // LookRotation gives no rotation for a zero forward (no calibration yet).
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(forward, up);
    // The roll is the right-hand factor, so it turns about the object's own z axis and leaves the
    // viewing direction alone. In the other order it would turn about the parent's z.
    return {Engine::Vector3(m.m03, m.m13, m.m23),
            look * Engine::Quaternion::AngleAxis(static_cast<float>(angle),
                                                 Engine::Vector3::forward())};
}

const Matrix4x4& ReorientRelativeColorCamera::TransformOf(Orientation orientation) const {
    switch (orientation) {
        case Orientation::LandscapeRight:
            return u2uLR;
        case Orientation::Portrait:
            return u2uP;
        case Orientation::PortraitUpsideDown:
            return u2uPUD;
        case Orientation::LandscapeLeft:
            break;
    }
    return u2uLL;
}

void ReorientRelativeColorCamera::Apply(std::shared_ptr<CalibrationSettingsProperty> settings) {
    // A null calibration keeps the previous matrices and pose.
    if (!settings) return;
    ComputeTransforms(*settings, u2uLL, u2uLR, u2uP, u2uPUD);
    RotateAccordingToOrientation();
}

void ReorientRelativeColorCamera::OnScreenOrientationChanged(std::int32_t, std::int32_t) {
    // The event's two angles are ignored; the current one is read from the core manager again.
    RotateAccordingToOrientation();
}

void ReorientRelativeColorCamera::RotateAccordingToOrientation() {
    VantrixManager* core = VantrixManager::Instance();
    const bool xr = Engine::XRSettings::enabled();
    // Without a core manager the flags and the angle are both 0, which selects landscape left with
    // no roll.
    const Choice choice = ChooseTransform(
        xr, core ? core->EnabledOrientations : 0,
        Engine::Screen::deviceOrientation() == Engine::ScreenOrientation::LandscapeRight,
        core && !xr ? core->GetScreenOrientation() : 0);
    const Pose pose = PoseOf(TransformOf(choice.orientation), choice.angle);
    transform().localRotation(pose.rotation);
    transform().localPosition(pose.position);
}

void ReorientRelativeColorCamera::StartStream() {
    VantrixTofManager* tof = VantrixTofManager::Instance();
    // Leaving before either Add means `subscriptions_` counts complete pairs only.
    if (!tof) return;
    tof->CalibrationSettingsLoaded.Add({this, &ReorientRelativeColorCamera::Apply});
    VantrixManager::OnScreenOrientationUpdated.Add(
        {this, &ReorientRelativeColorCamera::OnScreenOrientationChanged});
    ++subscriptions_;
    // Applies the matrices as they stand. A calibration announced before the subscription is not
    // fetched here, so the position stays at the origin until the next event.
    RotateAccordingToOrientation();
    SDKDebug::Log("ReorientRelativeColorCamera is started!", LogType::None);
}

void ReorientRelativeColorCamera::CloseStream() {
    VantrixTofManager* tof = VantrixTofManager::Instance();
    // Returns with `subscriptions_` unchanged, which is how OnDestroy knows that screen handlers
    // remain.
    if (!tof) return;
    tof->CalibrationSettingsLoaded.Remove({this, &ReorientRelativeColorCamera::Apply});
    VantrixManager::OnScreenOrientationUpdated.Remove(
        {this, &ReorientRelativeColorCamera::OnScreenOrientationChanged});
    // The guard keeps a close without a matching start from making the count negative.
    if (subscriptions_ > 0) --subscriptions_;
    SDKDebug::Log("ReorientRelativeColorCamera is close!", LogType::None);
}

void ReorientRelativeColorCamera::Init() { StartCoroutine(WaitInit()); }

Engine::Routine ReorientRelativeColorCamera::WaitInit() {
    while (!VantrixTofManager::Instance()) co_await Engine::WaitForNextFrame{};
    StartStream();
}

void ReorientRelativeColorCamera::OnDestroy() {
    // Runs first, since it lowers the count by one when it can. After two starts and the loss of
    // the ToF manager it does nothing, and the loop below removes both screen handlers.
    CloseStream();
    // The screen event is class-wide and outlives this object: whatever CloseStream left
    // (no ToF manager any more, or a second StartStream) must not call a destroyed component.
    for (; subscriptions_ > 0; --subscriptions_)
        VantrixManager::OnScreenOrientationUpdated.Remove(
            {this, &ReorientRelativeColorCamera::OnScreenOrientationChanged});
}

}  // namespace Vantrix::V0::Tof
