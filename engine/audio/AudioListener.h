#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Where the mix is heard: AudioFilter components on the object of the first enabled listener
// get the whole mix. Without a listener the mix is rendered all the same.
class AudioListener : public Component {};

}  // namespace Engine
