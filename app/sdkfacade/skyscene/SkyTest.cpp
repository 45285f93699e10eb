/*
 * Fills the mixing image once at the start, then hands each frame to the binder. Start binds two
 * textures of its own, which hold the material's slots until the binder replaces them with the
 * record's. Each editor-set object may be absent, and the step that needs it is then skipped.
 */
#include "app/sdkfacade/skyscene/SkyTest.h"

#include "app/sdkfacade/SkyData.h"
#include "app/shell/RecordView.h"
#include "engine/core/Console.h"
#include "engine/render/Material.h"

namespace KvApp::Sky {

SkyTest::SkyTest() : binder_([](const std::string& line) { Engine::Console::Log(line); }) {}

void SkyTest::Start() {
    if (maincamera) {
        if (auto* panel = Common::RecordView::Inst())
            maincamera->targetTexture = panel->Init(audioSource.get(), [](bool) {}, nullptr, nullptr, false);
    }
    colorTexture = std::make_shared<Engine::Texture2D>(1920, 1080, Engine::TextureFormat::RGB24, false);
    maskTexture = std::make_shared<Engine::Texture2D>(SDK::SkyData::kMaskWidth, SDK::SkyData::kMaskHeight,
                                                      Engine::TextureFormat::R8, false);
    if (mixed) {
        if (auto material = mixed->material()) {
            material->SetTexture("_MainTex", colorTexture);
            material->SetTexture("_SubTex", maskTexture);
        }
        mixed->texture = colorTexture;
    }
    if (tg) {
        // Kept as a member because OnDestroy has to remove this same listener.
        toggled_ = Engine::UIEvent<bool>::Listener(this, &SkyTest::IsSky);
        tg->onValueChanged.AddListener(toggled_);
    }
}

void SkyTest::IsSky(bool on) {
    if (!mixed) return;
    if (auto material = mixed->material()) material->SetFloat("_UseAlph", on ? 1.0f : -1.0f);
}

// With no image the binder still refreshes its record, and returns before it touches a material.
void SkyTest::Update() { binder_.Step(mixed.get()); }

void SkyTest::OnDestroy() {
    if (tg) tg->onValueChanged.RemoveListener(toggled_);
}

}  // namespace KvApp::Sky
