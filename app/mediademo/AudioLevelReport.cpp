#include "app/mediademo/AudioLevelReport.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace KvApp {

void AudioLevelReport::OnEnable() {
    sink_ = Engine::AudioMixer::AddOutputSink([this](std::span<const float> block, int channels, int rate) {
        float peak = peak_.load();
        for (float s : block) peak = std::max(peak, std::fabs(s));
        peak_.store(peak);
        rate_.store(rate);
        channels_.store(channels);
    });
}

void AudioLevelReport::OnDisable() { Engine::AudioMixer::RemoveOutputSink(sink_); }

void AudioLevelReport::Update() {
    since_ += Engine::Time::unscaledDeltaTime();
    if (since_ + 1e-4f < reportEverySeconds) return;
    since_ = 0;
    char line[128];
    std::snprintf(line, sizeof line, "audio: peak %.2f over the last %.1f s (%d Hz, %d channels)",
                  peak_.exchange(0), reportEverySeconds, rate_.load(), channels_.load());
    Engine::Console::Log(line);
}

}  // namespace KvApp
