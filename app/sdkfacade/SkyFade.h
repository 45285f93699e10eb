#pragma once

namespace KvApp::SDK {

// The sky demo scenes' sky alpha after a trigger (a snap or the debug switch): it fades in over
// 0.1 s, stays at 1 until 3 s and fades out by 5 s; always 1 while the sky is switched on.
struct SkyFade {
    // `sinceTrigger` in seconds of real time.
    static float Alpha(float sinceTrigger, bool alwaysOn) {
        if (alwaysOn) return 1;
        if (sinceTrigger < 0.1f) return sinceTrigger * 10;
        if (sinceTrigger < 3) return 1;
        const float out = (5 - sinceTrigger) * 0.5f;
        return out > 0 ? out : 0;
    }
};

}  // namespace KvApp::SDK
