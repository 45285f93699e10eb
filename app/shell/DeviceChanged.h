#pragma once

#include <atomic>

#include "engine/render/Screen.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

namespace Common {

// Watches the screen every CheckDelay seconds (scaled) and raises OnDeviceChange with the size
// in pixels when the size or the orientation changed (twice when both did, both times with the
// new size). One watch flag for every watcher: the first destroyed watcher ends all watching
// for the run. Subscribing is thread-safe (Engine::Event); the watch runs on the main thread.
class DeviceChanged : public Engine::Component {
public:
    static inline Engine::Event<void(int width, int height)> OnDeviceChange;
    static constexpr float CheckDelay = 0.06f;

    static bool isWatching() { return Watching().load(); }
    // Watching again, for tests that start a new run.
    static void ResetForTests() { Watching() = true; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine WatchRoutine();
    static std::atomic<bool>& Watching() {
        static std::atomic<bool> watching{true};
        return watching;
    }
    static inline int lastWidth_ = 0, lastHeight_ = 0;
    static inline Engine::ScreenOrientation lastOrientation_ = Engine::ScreenOrientation::Unknown;
};

}  // namespace Common
