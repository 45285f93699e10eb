#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace KvApp {

// `kvar --play DIR`: the scene's ToF and colour managers play the recordings in `folder`
// ("/tof" and "/color", phone paths; the boot code has checked them) through their player
// streams (StartPlayback) instead of starting their live streams: it turns both managers'
// automatic start off when it is created and starts the playbacks in its Start. Main thread;
// created by the boot code after the scene is loaded.
class StreamPlayer : public Engine::Component {
public:
    std::string folder;
    bool playTof = true, playColor = true;  // which of the two recordings the folder holds

    // Told why a playback could not start (main thread).
    std::function<void(const std::string&)> onFailure;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace KvApp
