#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The platform's scene mesh on its own object's mesh, behind the class-wide SceneMeshEnabled
// (the renderer follows it; off, the platform is not asked). A camera that is not tracking
// clears the mesh; a scene mesh without vertices leaves the previous one shown; a session that
// is not running skips the frame. Main thread only.
class SceneMeshVisualiser : public Engine::Component {
public:
    static inline bool SceneMeshEnabled = false;

    static void DeclareFields(Engine::FieldList<SceneMeshVisualiser>&) {}

    const std::shared_ptr<Engine::Mesh>& SceneMesh() const { return mesh_; }

    // The frame step on a mesh, shared with the preview scenes' variant: true when the mesh
    // was replaced.
    static bool Refresh(Engine::Mesh& mesh);

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Engine::Mesh> mesh_;
    Engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
