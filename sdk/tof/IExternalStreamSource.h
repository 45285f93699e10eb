#pragma once

#include <memory>

#include "engine/scene/Coroutine.h"
#include "sdk/tof/TofProperties.h"

// An outside depth source that feeds the ToF stream (on devices with the AR platform, its
// connector). While an active and enabled scene component implements it, every start and every
// stop of a running ToF stream goes through it. Main thread.
class IExternalStreamSource {
public:
    virtual ~IExternalStreamSource() = default;
    // Once per start, after WaitForStreamStart has ended, with the configuration the start was
    // asked for (or none). Returns the configuration to apply: none applies none, a record
    // named "failed" ends the start, any other is applied like a caller's.
    virtual std::shared_ptr<Vantrix::V0::Tof::CameraConfigurationProperty> StartStream(
        std::shared_ptr<Vantrix::V0::Tof::CameraConfigurationProperty> selectedConfig) = 0;
    // First, once per start: the start waits until this routine ends (the source can deliver).
    // It runs on the ToF manager, so it must not refer to the source after the source is gone.
    virtual Engine::Routine WaitForStreamStart() = 0;
    // After a running ToF stream was stopped, before OnStreamStopped: the source stops feeding.
    virtual void StopStream() = 0;
};
