#pragma once

namespace Engine {

// The XR (head-mounted display) state. The simulated phone has no XR display: off unless a
// test turns it on. Readable from any thread.
class XRSettings {
public:
    static bool enabled();
    static void enabled(bool on);
    // True while an XR display is on and presenting (the same flag here).
    static bool isDeviceActive();
};

}  // namespace Engine
