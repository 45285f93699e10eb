/*
 * Drives a progress view from a ProgressOperation until its owner ends it. Init must come first,
 * since Update idles without a source. Both ways of ending set isFinished_, which stops Update
 * from moving the bar again.
 */
#include "app/shell/AssetBundleDownloader.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Common {

AssetBundleDownloader* AssetBundleDownloader::Init(std::shared_ptr<ProgressOperation> source,
                                                   AssetBundleProgress* view) {
    progressSource_ = std::move(source);
    progressView_ = view;
    if (view) view->gameObject().SetActive(true);
    return this;
}

void AssetBundleDownloader::Start() {
    if (auto* view = progressView_.get()) view->SetProgress(0.0f);
}

void AssetBundleDownloader::Update() {
    if (isFinished_ || !progressSource_) return;
    // A source reporting 1.5 shows 1, and one reporting -0.5 shows 0.
    const float p = std::clamp(progressSource_->Progress(), 0.0f, 1.0f);
    if (auto* view = progressView_.get()) view->SetProgress(p);
}

void AssetBundleDownloader::Destroy() {
    if (!gameObject().activeInHierarchy()) {
        // No routine can run on an inactive object: finish without the pause.
        isFinished_ = true;
        if (auto* view = progressView_.get()) view->SetProgress(1.0f);
        DestroyImmediately();
        return;
    }
    StartCoroutine(FinishRoutine());
}

Engine::Routine AssetBundleDownloader::FinishRoutine() {
    // Set before the pause, or Update would overwrite the full bar during the 0.1 s.
    isFinished_ = true;
    if (auto* view = progressView_.get()) {
        view->SetProgress(1.0f);
        co_await Engine::WaitForSeconds{0.1f};
    }
    // Fetched again because the view may have been destroyed during the pause.
    if (auto* view = progressView_.get()) view->gameObject().SetActive(false);
    progressSource_.reset();
    progressView_ = nullptr;
    Engine::Object::Destroy(this);
}

void AssetBundleDownloader::DestroyImmediately() {
    progressSource_.reset();
    progressView_ = nullptr;
    isFinished_ = true;
    Engine::Object::DestroyImmediate(this);
}

}  // namespace Common
