#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Assets::Examples::Common::Visualizer {

// The preview scenes' scene mesh: SceneMeshVisualiser's frame step without the class-wide
// switch and without catching platform failures (they reach the engine, which logs them).
// Main thread only.
class SceneMeshVisualizer : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<SceneMeshVisualizer>&) {}
    const std::shared_ptr<Engine::Mesh>& SceneMesh() const { return mesh_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Engine::Mesh> mesh_;
};

}  // namespace Assets::Examples::Common::Visualizer
