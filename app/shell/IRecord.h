#pragma once

namespace Engine {
class AudioSource;
}

namespace Common {

// What a recording scene hands to the recording panel (RecordView::Init).
class IRecord {
public:
    virtual ~IRecord() = default;
    // The scene's sound to record; none: the microphone.
    virtual Engine::AudioSource* audioSource() = 0;
    virtual bool IsRecordMicrophone() = 0;
    virtual void EnableEff(bool on) = 0;
    virtual void RestartEff() = 0;
    virtual void HideGuid(bool hide) = 0;
    virtual void Dispose() = 0;
    virtual void StopSound() = 0;
};

}  // namespace Common
