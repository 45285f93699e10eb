#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Vantrix::V0::Color {

class VantrixColorManager;

// Paints the colour manager's live picture onto the renderer of its own object (a quad or any
// mesh in the 3D scene). Once the first frame after enabling, or after a colour start, has
// arrived, it picks the packed-colour material for BGRA and RGB frames or the YUV material for
// NV21 frames and gives it the manager's textures; the manager updates those in place. Main
// thread only.
class TextureMapper3D : public Engine::Component {
public:
    // Editor-set fields: combines "_YTex" and "_UVTex" into colour; shows its main texture.
    std::shared_ptr<Engine::Material> YUVViewMaterial;
    std::shared_ptr<Engine::Material> BGRAViewMaterial;

    static void DeclareFields(Engine::FieldList<TextureMapper3D>& f);

    void OnStreamStarted(VantrixColorManager* sender,
                         std::shared_ptr<Engine::Texture2D> colorTexture);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // One frame after enabling: SetTextureAndMaterial.
    Engine::Routine Process();
    // Waits for the manager's first frame, then sets material and textures by its type.
    Engine::Routine SetTextureAndMaterial();

    Engine::Ref<Engine::Renderer> thisRenderer;
};

}  // namespace Vantrix::V0::Color
