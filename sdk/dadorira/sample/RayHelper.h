#pragma once

#include "engine/scene/Component.h"

// A marker component of the sample scenes, without behaviour.
class RayHelper : public Engine::Component {};
