#pragma once

#include "engine/scene/Component.h"

// Puts its object 0.1 units in front of the main camera when enabled and on ResetPosition.
class SlamVisualiser : public Engine::Component {
public:
    void ResetPosition();

protected:
    void OnEnable() override { ResetPosition(); }
};
