#pragma once

#include <string_view>

namespace Engine {

// Which thread is the engine's main thread. The player makes its booting thread the main
// thread; most engine calls (objects, components, scenes, routines) belong to it.
class MainThread {
public:
    // Makes the calling thread the main thread.
    static void Set();
    // True on the main thread, and on every thread while none has been set.
    static bool IsCurrent();
    // On the main thread: true. Elsewhere: logs "<what> can only be called from the main
    // thread; post the call to Engine::SynchronizationContext::Main() instead." and returns
    // false, so the caller can answer with a safe value.
    static bool Check(std::string_view what);
};

}  // namespace Engine
