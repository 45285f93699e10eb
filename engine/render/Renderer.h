#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Base of the components that cameras draw: a list of materials (one per sub-mesh) and an
// optional property block laid over them. Cameras draw every enabled renderer of an active
// object whose layer is in their culling mask, by render queue (transparent ones back to front).
// Main thread only.
class Renderer : public Component {
public:
    // Editor-set: the shared materials ("materials": ["Materials/PointCloud"]).
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first material, made this renderer's own copy on first use (a material given to
    // material(m) or shared with others is copied once, then kept).
    std::shared_ptr<Material> material();
    void material(std::shared_ptr<Material> m);
    std::shared_ptr<Material> sharedMaterial() const;
    void sharedMaterial(std::shared_ptr<Material> m);
    // All materials, each made this renderer's own.
    std::vector<std::shared_ptr<Material>> materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return block_; }

    // World-space box of what it draws.
    virtual Bounds bounds() const = 0;
    // Draws into the rasteriser's current target with the camera's matrices.
    virtual void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) = 0;
    // The lowest render queue of its materials (what the camera sorts by).
    int renderQueue() const;

    // Enabled renderers, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<bool> owned_;
    MaterialPropertyBlock block_;
};

}  // namespace Engine
