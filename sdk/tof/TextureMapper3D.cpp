/*
 * Feeds a mesh renderer along two paths. A per-frame coroutine picks the material and the
 * manager's current texture on the first successful pass and when the type changes, while the
 * stream-start handler replaces just the texture with the one carried by the event. Enabling looks
 * up the renderer and starts both paths; disabling ends both, so an inactive object neither polls
 * nor listens.
 */
#include "sdk/tof/TextureMapper3D.h"

#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {

void TextureMapper3D::DeclareFields(Engine::FieldList<TextureMapper3D>& f) {
    f.Field("depthViewMaterial", &TextureMapper3D::depthViewMaterial)
        .Field("confidenceViewMaterial", &TextureMapper3D::confidenceViewMaterial)
        .Field("confidenceViewMaterialDepthPrivate",
               &TextureMapper3D::confidenceViewMaterialDepthPrivate)
        .Field("type", &TextureMapper3D::type);
}

void TextureMapper3D::OnEnable() {
    thisRenderer = Engine::Ref<Engine::Renderer>(GetComponent<Engine::Renderer>());
    VantrixTofManager::OnStreamStarted.Add({this, &TextureMapper3D::OnStreamStarted});
    process_ = StartCoroutine(Process());
}

void TextureMapper3D::OnDisable() {
    VantrixTofManager::OnStreamStarted.Remove({this, &TextureMapper3D::OnStreamStarted});
    StopCoroutine(process_);
}

void TextureMapper3D::OnStreamStarted(VantrixTofManager*,
                                      std::shared_ptr<Engine::Texture2D> depthTexture,
                                      std::shared_ptr<Engine::Texture2D> confidenceTexture,
                                      std::shared_ptr<const PointCloudData>) {
    Engine::Renderer* renderer = thisRenderer.get();
    if (!renderer) return;
    std::shared_ptr<Engine::Material> material = renderer->material();
    if (!material) return;
    // The material itself is left to Process, so a start that arrives before its first pass puts
    // the texture on whatever material the renderer has then.
    if (type == Type::Confidence)
        material->mainTexture(std::move(confidenceTexture));
    else if (type == Type::Depth)
        material->mainTexture(std::move(depthTexture));
}

Engine::Routine TextureMapper3D::Process() {
    co_await Engine::WaitForNextFrame{};
    // Stays true until a renderer and a manager are both found. That is what makes the retry work:
    // currentType follows type every frame, so without this flag a late manager would see no
    // change and nothing would be set.
    bool isFirst = true;
    Type currentType = type;
    for (;;) {
        Engine::Renderer* renderer = thisRenderer.get();
        VantrixTofManager* tof = VantrixTofManager::Instance();
        // Without a ToF manager there is nothing to show yet; the next frame tries again.
        if (renderer && tof && (currentType != type || isFirst)) {
            auto configuration = tof->GetProperty<CameraConfigurationProperty>();
            isFirst = false;
            if (type == Type::Confidence) {
                // A configuration that is missing counts as not private.
                renderer->material(configuration && configuration->isDepthPrivate
                                       ? confidenceViewMaterialDepthPrivate
                                       : confidenceViewMaterial);
                if (auto m = renderer->material()) m->mainTexture(tof->ConfidenceTexture());
            } else if (type == Type::Depth) {
                renderer->material(depthViewMaterial);
                if (auto m = renderer->material()) m->mainTexture(tof->DepthTexture());
            }
        }
        currentType = type;
        co_await Engine::WaitForNextFrame{};
    }
}

}  // namespace Vantrix::V0::Tof
