#pragma once

namespace KvApp::Sky {

// The sky-change scene's effect object (the whale), as SkyChangeView drives it: the recording
// panel's calls it forwards, every finger snap, and the end of the scene. Main thread only.
class ISkyEffect {
public:
    virtual ~ISkyEffect() = default;
    virtual void EnableEff(bool enable) = 0;
    virtual void RestartEff() = 0;
    virtual void SlapFinger() = 0;
    virtual void HideGuid(bool hide) = 0;
    // Ends the effect; the scene drops it afterwards.
    virtual void Dispose() = 0;
};

}  // namespace KvApp::Sky
