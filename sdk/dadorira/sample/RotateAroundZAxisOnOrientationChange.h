#pragma once

#include <optional>

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Vantrix::V0::DaDorira::Sample {

// Turns its object about z with the screen orientation (portrait 270, upside down 90,
// landscape left 0, landscape right 180; its x and y angles kept), when it first runs and
// whenever the orientation changes; any other orientation leaves it as it is. Main thread.
class RotateAroundZAxisOnOrientationChange : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<RotateAroundZAxisOnOrientationChange>&) {}
    // The z angle for an orientation, none for the others.
    static std::optional<float> AngleFor(Engine::ScreenOrientation orientation);

protected:
    void Start() override { Turn(); }
    void Update() override;

private:
    void Turn();
    Engine::ScreenOrientation last_ = Engine::ScreenOrientation::Unknown;
};

}  // namespace Vantrix::V0::DaDorira::Sample
