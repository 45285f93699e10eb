#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "sdk/markrecog/HandBrush.h"

namespace Vantrix::V0::MarkRecog {

// Keeps the mark camera with the brush while a stroke runs: at a stroke's start the object goes
// under parentTransform at the local pose it had at the start; at its end it leaves its parent
// where it is, so the camera stays where the stroke was drawn. Main thread.
class MarkCameraTrackFollow : public Engine::Component {
public:
    Engine::Ref<HandBrush> brush;
    Engine::Ref<Engine::Transform> parentTransform;
    Engine::Vector3 initialPositon;
    Engine::Quaternion initialRotation;

    static void DeclareFields(Engine::FieldList<MarkCameraTrackFollow>& f) {
        f.Field("brush", &MarkCameraTrackFollow::brush).Field("parentTransform", &MarkCameraTrackFollow::parentTransform);
    }

    void OnDrawStarted();
    void OnDrawStopped();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Vantrix::V0::MarkRecog
