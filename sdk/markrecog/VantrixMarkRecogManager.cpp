/*
 * Carries one ZvkRuntime through the component's life, from Start through pauses to disposal. A
 * null `runtime` is the shared sign that there is nothing to score, pause or free, so a failed
 * Init and Dispose both reset it.
 */
#include "sdk/markrecog/VantrixMarkRecogManager.h"

#include "sdk/core/VantrixManager.h"
#include "sdk/nn/NCSWrapTypes.h"

namespace Vantrix::V0::MarkRecog {

void VantrixMarkRecogManager::Start() {
    runtime = pending_ ? std::move(pending_) : std::make_unique<ZvkRuntime>();
    const std::int32_t status = runtime->Init();
    if (status == 0) return;
    // Dropped before the event is raised, so handlers already find no runtime.
    runtime.reset();
    if (!OnInitZvkEvent.empty()) OnInitZvkEvent(Zorvik::NCSWrapErrorName(status));
}

void VantrixMarkRecogManager::OnApplicationPause(bool paused) {
    if (!runtime) return;
    if (paused) {
        runtime->CleanupZvk();
    } else {
        runtime->RestoreZvk();
    }
}

void VantrixMarkRecogManager::Dispose() {
    if (auto logger = VantrixManager::Logger()) logger->WriteLog(LogLevel::Debug, "VantrixMarkRecogManager.Dispose()");
    // A Dispose followed by OnDestroy ends here the second time, so the network is freed once.
    if (!runtime) return;
    runtime->Free();
    runtime.reset();
}

void VantrixMarkRecogManager::OnDestroy() {
    Dispose();
    Singleton<VantrixMarkRecogManager>::OnDestroy();
}

}  // namespace Vantrix::V0::MarkRecog
