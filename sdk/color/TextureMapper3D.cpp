/*
 * Gives the object's renderer a material that matches the type of the colour frames. Two routes
 * lead to SetTextureAndMaterial: Process covers a stream that already runs when the component is
 * enabled, and OnStreamStarted covers later starts. Both need the renderer found in OnEnable.
 */
#include "sdk/color/TextureMapper3D.h"

#include "sdk/color/ColorViewMaterials.h"
#include "sdk/color/VantrixColorManager.h"

namespace Vantrix::V0::Color {

void TextureMapper3D::DeclareFields(Engine::FieldList<TextureMapper3D>& f) {
    f.Field("YUVViewMaterial", &TextureMapper3D::YUVViewMaterial)
        .Field("BGRAViewMaterial", &TextureMapper3D::BGRAViewMaterial);
}

void TextureMapper3D::OnEnable() {
    thisRenderer = Engine::Ref<Engine::Renderer>(GetComponent<Engine::Renderer>());
    VantrixColorManager::OnStreamStarted.Add({this, &TextureMapper3D::OnStreamStarted});
    StartCoroutine(Process());
}

void TextureMapper3D::OnDisable() {
    // The event is static and outlives this object, so the handler added in OnEnable has to go.
    VantrixColorManager::OnStreamStarted.Remove({this, &TextureMapper3D::OnStreamStarted});
}

void TextureMapper3D::OnStreamStarted(VantrixColorManager*, std::shared_ptr<Engine::Texture2D>) {
    if (thisRenderer) StartCoroutine(SetTextureAndMaterial());
}

Engine::Routine TextureMapper3D::Process() {
    co_await Engine::WaitForNextFrame{};
    if (thisRenderer) co_await SetTextureAndMaterial();
}

Engine::Routine TextureMapper3D::SetTextureAndMaterial() {
    Engine::Ref<VantrixColorManager> manager(VantrixColorManager::Instance());
    // No colour manager: there is no picture to wait for.
    while (manager && !manager->ColorData()) co_await Engine::WaitForNextFrame{};
    // Fetched after the wait, because the renderer or the manager may have been destroyed while
    // the routine was suspended.
    Engine::Renderer* renderer = thisRenderer.get();
    if (!manager || !renderer) co_return;
    switch (ColorViewMaterials::KindOf(manager->ColorData()->Type())) {
        case ColorViewMaterials::Kind::Packed:
            renderer->material(BGRAViewMaterial);
            // The texture goes to the material the renderer hands back, which can be empty, hence
            // the test.
            if (auto m = renderer->material()) m->mainTexture(manager->ColorTexture());
            break;
        case ColorViewMaterials::Kind::Yuv:
            renderer->material(YUVViewMaterial);
            if (auto m = renderer->material())
                ColorViewMaterials::SetYuvTextures(*m, manager->YTexture(), manager->UVTexture());
            break;
        case ColorViewMaterials::Kind::None:
            break;
    }
}

}  // namespace Vantrix::V0::Color
