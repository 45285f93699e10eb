/*
 * Each frame runs as a chain of early returns: facade, then record, then material, so a later
 * stage uses only what the earlier ones found. The mask rectangle is rewritten on every pass that
 * gets that far, while the texture binding is spent once.
 */
#include "app/sdkfacade/skyscene/SkyRecordBinder.h"

#include "app/sdkfacade/SDKManager.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace KvApp::Sky {

void SkyRecordBinder::Step(Engine::RawImage* mixed) {
    // The scene search runs only until a facade is found, and again once it is gone or hidden.
    if (!facade_ || !facade_->gameObject().activeInHierarchy()) facade_ = Engine::Object::FindObjectOfType<SDK::SDKManager>();
    SDK::SDKManager* facade = facade_.get();
    if (!facade) {
        log_("Instancer is null ");
        return;
    }
    // Assigned before the check, so a facade without a record also clears the one held earlier;
    // without a facade the old one stays.
    skyData_ = facade->SkyData();
    if (!skyData_) {
        log_("skyDatas is null ");
        return;
    }
    const auto material = mixed ? mixed->material() : nullptr;
    if (!material) return;
    const SDK::SkyData& d = *skyData_;
    if (d.width > 0 && d.height > 0 && d.maskWidth > 0 && d.maskHeight > 0) {
        const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
        // Pixels become fractions of the picture: with a width of 1920, a maskX of 480 gives 0.25.
        material->SetVector("_MaskRect", Engine::Vector4(d.maskX / w, d.maskY / h, d.maskWidth / w, d.maskHeight / h));
    }
    // Until a colour texture arrives the flag stays set, so later frames try again.
    if (d.colorTexture && texturesBound_) {
        material->SetTexture("_MainTex", d.colorTexture);
        material->SetTexture("_SubTex", d.maskTexture);
        mixed->texture = d.colorTexture;
        texturesBound_ = false;
    }
}

}  // namespace KvApp::Sky
