#pragma once

#include <memory>

#include "app/shell/AssetBundleProgress.h"
#include "app/shell/ProgressOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/Ref.h"

namespace Common {

// Moves a progress view every frame while a load or copy runs, and hides it when the work
// ends. Added at run time to the object that starts the work. Main thread only.
class AssetBundleDownloader : public Engine::Component {
public:
    // Keeps the source and the view (activating the view's object); returns itself.
    AssetBundleDownloader* Init(std::shared_ptr<ProgressOperation> source, AssetBundleProgress* view);
    // Shows full progress, waits 0.1 s (scaled), hides the view and removes the component.
    void Destroy();
    // Stops at once: the view stays as it is; the component is removed now.
    void DestroyImmediately();

    bool isFinished() const { return isFinished_; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine FinishRoutine();

    bool isFinished_ = false;
    std::shared_ptr<ProgressOperation> progressSource_;
    Engine::Ref<AssetBundleProgress> progressView_;
};

}  // namespace Common
