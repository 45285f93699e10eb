/*
 * Sends storage and video requests to the Android activity if Awake found one, and otherwise gives
 * answers that let callers carry on. Awake decides this once, so later calls on the same component
 * take the same branch.
 */
#include "app/shell/AndroidJavaCall.h"

#include <limits>

#include "app/shell/LatestInstance.h"
#include "app/shell/Log.h"
#include "engine/core/Application.h"

namespace Common {

AndroidJavaCall* AndroidJavaCall::Inst() {
    return LatestInstance<AndroidJavaCall>::GetOrCreate("AndroidJavaCall");
}

void AndroidJavaCall::Awake() {
    LatestInstance<AndroidJavaCall>::Set(this);
    // Both conditions count: with a Java host installed but another platform set, the calls stay
    // local.
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android &&
        Engine::Android::JavaHost())
        activity_ = Engine::Android::CurrentActivity();
}

std::string AndroidJavaCall::MoveToDCIM(const std::string& source, const std::string& name) {
    if (OnDevice()) return activity_.Call<std::string>("MoveToDCIM", source, name);
    Log::LogInfo({"MoveToDCIM", source, name});
    return name;
}

std::string AndroidJavaCall::ApendMp4(const std::vector<std::string>& paths,
                                      const std::string& destination) {
    if (OnDevice()) return activity_.Call<std::string>("ApendMp4", paths, destination);
    std::string joined;
    // The joined text is only for the log; no file is written on this branch.
    for (const auto& p : paths) joined += (joined.empty() ? "" : " ") + p;
    Log::LogInfo({"ApendMp4", joined, destination});
    return destination;
}

std::vector<std::int64_t> AndroidJavaCall::GetSurSpace() {
    if (OnDevice()) return activity_.Call<std::vector<std::int64_t>>("GetSurSpace");
    const auto most = std::numeric_limits<std::int64_t>::max();
    return {most, most};
}

std::int64_t AndroidJavaCall::GetSurSpaceMB() {
    const auto space = GetSurSpace();
    // A reply with fewer than two values counts as no free space.
    const float free = space.size() > 1 ? static_cast<float>(space[1]) : 0.0f;
    // 5368709120 bytes give 5120. The largest 64-bit value rounds to 2^63 as a float and gives
    // 2^43, which still fits the result.
    return static_cast<std::int64_t>(free * (1.0f / 1024.0f) * (1.0f / 1024.0f));
}

}  // namespace Common
