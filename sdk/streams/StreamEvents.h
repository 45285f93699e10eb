#pragma once

#include <utility>

#include "engine/runtime/Event.h"

namespace Vantrix::V0 {

// The class-wide events of one stream manager class and their per-instance forwarders.
// `Manager` is the manager class (the sender of every event); `StartedEvent` the type of its
// OnStreamStarted (by default only the sender; the ToF manager adds its textures and point
// cloud, the colour manager its texture, the plane manager the started configuration).
//
// One handler list per manager class, not per instance. Adding and removing handlers is safe
// from any thread (Engine::Event: the list is swapped whole); a raise runs on the raising
// thread and sees the list as it was when it began. OnFrameArrived is raised on the
// framework's thread; the starts and stops on the thread that started or stopped the stream
// (the main thread). A forwarder only adds to or removes from the class-wide event.
template <class Manager, class StartedEvent = Engine::Event<void(Manager* sender)>>
class StreamEvents {
public:
    using StreamStartedEvent = StartedEvent;
    using StreamStoppedEvent = Engine::Event<void(Manager* sender)>;
    using FrameArrivedEvent = Engine::Event<void(Manager* sender)>;
    using StreamStartedEventHandler = typename StreamStartedEvent::Handler;
    using StreamStoppedEventHandler = typename StreamStoppedEvent::Handler;
    using FrameArrivedEventHandler = typename FrameArrivedEvent::Handler;

    static inline StreamStartedEvent OnStreamStarted;
    static inline StreamStoppedEvent OnStreamStopped;
    static inline FrameArrivedEvent OnFrameArrived;

    void StreamStarted(StreamStartedEventHandler h) { OnStreamStarted.Add(std::move(h)); }
    void RemoveStreamStarted(const StreamStartedEventHandler& h) { OnStreamStarted.Remove(h); }
    void StreamStopped(StreamStoppedEventHandler h) { OnStreamStopped.Add(std::move(h)); }
    void RemoveStreamStopped(const StreamStoppedEventHandler& h) { OnStreamStopped.Remove(h); }
    void FrameArrived(FrameArrivedEventHandler h) { OnFrameArrived.Add(std::move(h)); }
    void RemoveFrameArrived(const FrameArrivedEventHandler& h) { OnFrameArrived.Remove(h); }

    // Empties the three lists (a manager's Dispose when its contract says so; tests).
    static void ClearStreamEvents() {
        OnStreamStarted.Clear();
        OnStreamStopped.Clear();
        OnFrameArrived.Clear();
    }

protected:
    StreamEvents() = default;
    ~StreamEvents() = default;
};

}  // namespace Vantrix::V0
