#pragma once

#include <span>

#include "engine/scene/Component.h"

namespace Engine {

// A component that sees, and may change, the sound of its object on the audio thread: on an
// object with an AudioSource the source's output (while it plays), on the object of the
// AudioListener the whole mix. OnAudioFilterRead gets each block as interleaved floats with
// the output's channel count; what it leaves in `data` is what goes on. It runs on the audio
// thread, so it must not call main-thread engine code (which logs and does nothing); the main
// thread waits while a block is mixed, so the component cannot be destroyed meanwhile.
class AudioFilter : public Component {
public:
    virtual void OnAudioFilterRead(std::span<float> data, int channels) = 0;
};

}  // namespace Engine
