#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {

// Places its scene object at the pose of the colour camera relative to the depth camera: the
// object's local pose, its parent being the depth camera's frame (metres, the engine's axes).
// From each depth-to-colour calibration it computes one local transform per screen orientation
// and applies the one of the current screen orientation, again when the calibration is loaded
// again or the screen turns. The camera rig calls StartStream when its scene starts the depth
// SDK and CloseStream when it stops it; those two only subscribe and unsubscribe (no stream is
// opened). Main thread only.
class ReorientRelativeColorCamera : public Engine::Component {
public:
    // Which of the four transforms applies.
    enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

    // A transform and the roll (degrees about the object's own z axis) that go with it.
    struct Choice {
        Orientation orientation = Orientation::LandscapeLeft;
        std::int32_t angle = 0;
    };

    // A local pose.
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    // The transforms for landscape left (screen angle 0), landscape right (180), portrait
    // (270) and portrait upside down (90); all zero until the first calibration. They act on
    // column vectors, translation in column 3.
    Engine::Matrix4x4 u2uLL;
    Engine::Matrix4x4 u2uLR;
    Engine::Matrix4x4 u2uP;
    Engine::Matrix4x4 u2uPUD;

    // Subscribes Apply to the ToF manager's calibration event and the screen-turn handler to
    // the core manager's screen orientation event, then reorients once. Does nothing without a
    // ToF manager. Calling it twice subscribes twice (each event then runs twice, same result).
    void StartStream();
    // Removes one subscription of each handler; the object keeps its pose. Does nothing
    // without a ToF manager.
    void CloseStream();
    // Starts WaitInit.
    void Init();
    // Checks now and then once per frame for a ToF manager; StartStream once there is one.
    Engine::Routine WaitInit();

    // Handler of the ToF manager's calibration event: recomputes the four transforms and
    // reorients.
    void Apply(std::shared_ptr<CalibrationSettingsProperty> settings);
    void OnScreenOrientationChanged(std::int32_t previous, std::int32_t current);

    // The four transforms of a calibration (R row by row a..i, T in millimetres).
    static void ComputeTransforms(const CalibrationSettingsProperty& settings,
                                  Engine::Matrix4x4& ll, Engine::Matrix4x4& lr,
                                  Engine::Matrix4x4& p, Engine::Matrix4x4& pud);
    // Which transform and roll apply. With an XR display on, only the two landscape states
    // count: `enabledOrientations` are the core manager's EnabledOrientation flags and
    // `deviceLandscapeRight` tells whether the phone is held landscape right. Otherwise the
    // screen angle in degrees (0, 90, 180, 270) chooses; another angle keeps landscape left
    // with that roll.
    static Choice ChooseTransform(bool xrDisplay, std::int32_t enabledOrientations,
                                  bool deviceLandscapeRight, std::int32_t screenAngle);
    // The local pose of a transform with a roll: the look rotation of M's forward and up,
    // turned by `angle` degrees about its own z axis, at M's translation. A zero transform
    // gives the parent's origin with only the roll.
    static Pose PoseOf(const Engine::Matrix4x4& m, std::int32_t angle);

    const Engine::Matrix4x4& TransformOf(Orientation orientation) const;

protected:
    void OnDestroy() override;

private:
    void RotateAccordingToOrientation();

    int subscriptions_ = 0;  // StartStream calls not yet undone
};

}  // namespace Vantrix::V0::Tof
