/*
 * Passes the latest published mask from a static slot to the shaders once per frame, with UseMask
 * telling whether it is fresh.
 */
#include "sdk/dadorira/BodyMaskHelper.h"

#include "engine/render/Shader.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

void BodyMaskHelper::Publish(std::shared_ptr<const BodyMask> mask) {
    // A null mask leaves the earlier mask and the flag as they were.
    if (!mask) return;
    published_.store(std::move(mask));
    UseMask = 1;
}

void BodyMaskHelper::Reset() {
    published_.store(nullptr);
    UseMask = 0;
}

void BodyMaskHelper::Start() {
    const auto mask = PublishedMask();
    // May be 0 x 0 when nothing is published yet; LateUpdate resizes it to fit.
    maskTexture = std::make_shared<Engine::Texture2D>(mask ? mask->width() : 0, mask ? mask->height() : 0,
                                                      Engine::TextureFormat::R8, false);
}

void BodyMaskHelper::LateUpdate() {
    Engine::Shader::SetGlobalFloat("_UseBodyMask", static_cast<float>(UseMask));
    const auto mask = PublishedMask();
    // The slot keeps old masks, so the flag has to be tested too.
    if (UseMask > 0 && mask && maskTexture) {
        if (maskTexture->width() != mask->width() || maskTexture->height() != mask->height())
            maskTexture->Reinitialize(mask->width(), mask->height(), Engine::TextureFormat::R8, false);
        mask->ToBytes(bytes_);
        maskTexture->LoadRawTextureData(bytes_);
        maskTexture->Apply();
        Engine::Shader::SetGlobalTexture("_BodyMaskTex", maskTexture);
    }
    UseMask = 0;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
