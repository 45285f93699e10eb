/*
 * Draws progress p as two complementary bars, p on one and 1 - p on the other; either image may be
 * missing.
 */
#include "app/shell/AssetBundleProgress.h"

namespace Common {

void AssetBundleProgress::DeclareFields(Engine::FieldList<AssetBundleProgress>& f) {
    f.Field("progressBar", &AssetBundleProgress::progressBar)
        .Field("progressBgBar", &AssetBundleProgress::progressBgBar);
}

void AssetBundleProgress::SetProgress(float p) {
    if (auto* bar = progressBar.get()) bar->fillAmount = p;
    if (auto* bg = progressBgBar.get()) bg->fillAmount = 1.0f - p;
}

float AssetBundleProgress::progressFill() const {
    auto* bar = progressBar.get();
    // -1 tells a missing image from an empty bar, which reads 0.
    return bar ? bar->fillAmount : -1.0f;
}

float AssetBundleProgress::backgroundFill() const {
    auto* bg = progressBgBar.get();
    return bg ? bg->fillAmount : -1.0f;
}

}  // namespace Common
