#pragma once

#include <atomic>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Tells on the console, every `reportEverySeconds`, the loudest sample the mixer put out since
// the last report: the proof in a headless run that something was heard.
class AudioLevelReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<AudioLevelReport>& f) {
        f.Field("reportEverySeconds", &AudioLevelReport::reportEverySeconds);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int sink_ = 0;
    std::atomic<float> peak_{0};  // written on the audio thread
    std::atomic<int> rate_{0}, channels_{0};
    float since_ = 0;
};

}  // namespace KvApp
