/*
 * Polls the screen from a coroutine begun in Start and raises the event when the size or
 * orientation differs from the last values, which are static and so shared by all watchers.
 */
#include "app/shell/DeviceChanged.h"

namespace Common {

void DeviceChanged::Start() { StartCoroutine(WatchRoutine()); }

void DeviceChanged::OnDestroy() { Watching() = false; }

Engine::Routine DeviceChanged::WatchRoutine() {
    // Taking the present values first keeps the first pass from reporting a change.
    lastWidth_ = Engine::Screen::width();
    lastHeight_ = Engine::Screen::height();
    lastOrientation_ = Engine::Screen::orientation();
    while (Watching()) {
        if (Engine::Screen::width() != lastWidth_ || Engine::Screen::height() != lastHeight_) {
            lastWidth_ = Engine::Screen::width();
            lastHeight_ = Engine::Screen::height();
            OnDeviceChange.Invoke(lastWidth_, lastHeight_);
        }
        if (Engine::Screen::orientation() != lastOrientation_) {
            lastOrientation_ = Engine::Screen::orientation();
            OnDeviceChange.Invoke(lastWidth_, lastHeight_);
        }
        co_await Engine::WaitForSeconds{CheckDelay};
    }
}

}  // namespace Common
