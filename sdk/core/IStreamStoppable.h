#pragma once

namespace Vantrix::V0 {

// A component manager as the core manager sees it: paused and resumed with the app, disposed
// when the core manager goes. Main thread.
class IStreamStoppable {
public:
    virtual ~IStreamStoppable() = default;
    // Stops a running stream (remembering that it ran), closes it and forgets it.
    virtual void PauseStream() = 0;
    // Starts the stream again when it ran at the pause.
    virtual void UnpauseStream() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Vantrix::V0
