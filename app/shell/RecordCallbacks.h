/*
 * Adapts loose callbacks to IRecord, so that RecordView can treat them like a scene's own record
 * object.
 */
#pragma once

#include <functional>

#include "app/shell/IRecord.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace Common {

// An IRecord made of plain callbacks; missing ones do nothing.
class RecordCallbacks : public IRecord {
public:
    // The order is enableEff, hideGuid, restartEff, while RecordView::Init takes restartEff before
    // hideGuid. The two bool callbacks share a type, so swapping them would still compile.
    RecordCallbacks(Engine::AudioSource* audio, std::function<void(bool)> enableEff,
                    std::function<void(bool)> hideGuid, std::function<void()> restartEff,
                    bool microphone)
        : audio_(audio), enableEff_(std::move(enableEff)), hideGuid_(std::move(hideGuid)),
          restartEff_(std::move(restartEff)), microphone_(microphone) {}

    Engine::AudioSource* audioSource() override { return audio_.get(); }
    bool IsRecordMicrophone() override { return microphone_; }
    void EnableEff(bool on) override {
        if (enableEff_) enableEff_(on);
    }
    void RestartEff() override {
        if (restartEff_) restartEff_();
    }
    void HideGuid(bool hide) override {
        if (hideGuid_) hideGuid_(hide);
    }
    void Dispose() override {
        if (dispose_) dispose_();
    }
    void StopSound() override {}

private:
    // A Ref, so audioSource() gives null once the audio source is destroyed, not a dangling
    // pointer.
    Engine::Ref<Engine::AudioSource> audio_;
    std::function<void(bool)> enableEff_, hideGuid_;
    std::function<void()> restartEff_, dispose_;
    bool microphone_;
};

}  // namespace Common
