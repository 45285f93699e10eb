#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Vantrix::V0::Tof {

class PointCloudData;
class VantrixTofManager;

// Shows the ToF manager's depth or confidence picture on the renderer of its own object (a
// quad or any mesh in the 3D scene): picks the view material and its main texture one frame
// after enabling and whenever `type` changes; at every start of the ToF stream it puts the
// started stream's texture on the renderer's material. Main thread only.
class TextureMapper3D : public Engine::Component {
public:
    enum class Type : std::int32_t { Depth = 0, Confidence = 1 };

    // Editor-set fields.
    std::shared_ptr<Engine::Material> depthViewMaterial;
    std::shared_ptr<Engine::Material> confidenceViewMaterial;
    // Draws the confidence of a configuration with isDepthPrivate set.
    std::shared_ptr<Engine::Material> confidenceViewMaterialDepthPrivate;
    // Which picture is shown; may change at run time.
    Type type = Type::Depth;

    static void DeclareFields(Engine::FieldList<TextureMapper3D>& f);

    void OnStreamStarted(VantrixTofManager* sender, std::shared_ptr<Engine::Texture2D> depthTexture,
                         std::shared_ptr<Engine::Texture2D> confidenceTexture,
                         std::shared_ptr<const PointCloudData> pointCloudData);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Sets material and texture one frame after enabling and whenever `type` changes.
    Engine::Routine Process();

    Engine::Ref<Engine::Renderer> thisRenderer;

private:
    Engine::Coroutine process_;
};

NLOHMANN_JSON_SERIALIZE_ENUM(TextureMapper3D::Type,
                             {{TextureMapper3D::Type::Depth, "Depth"},
                              {TextureMapper3D::Type::Confidence, "Confidence"}})

}  // namespace Vantrix::V0::Tof
