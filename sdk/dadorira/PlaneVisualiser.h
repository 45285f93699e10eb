#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARPlane.h"
#include "sdk/dadorira/PlaneFacing.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

class PlaneGenerator;

// The display of one accepted plane, spawned by the PlaneGenerator from its template (mesh
// filter, mesh renderer with a material reading "_GridColor" and "_PlaneNormal", mesh
// collider). Every frame it rebuilds the mesh from the plane's polygon in world positions
// (the object stays at the world's origin), shows the renderer when the plane's type passes
// the kind it was spawned for and the class-wide PlaneEnabled is on, gives the collider the
// mesh (convex when UseCollider), and destroys its object when the plane is subsumed or stops
// being tracked. Main thread only.
class PlaneVisualiser : public Engine::Component {
public:
    // Whether accepted planes are drawn; shared by every visualiser.
    static inline bool PlaneEnabled = false;

    std::array<Engine::Color, 5> gridColors{Engine::Color(1, 1, 1, 1), Engine::Color(0.5f, 0.3f, 0.9f, 1),
                                            Engine::Color(0.8f, 0.4f, 0.8f, 1), Engine::Color(0.5f, 0.8f, 0.4f, 1),
                                            Engine::Color(0.5f, 0.9f, 0.8f, 1)};
    PlaneFacing planeType = PlaneFacing::None;
    bool isView = false;
    bool planeIsRender = false;
    bool UseCollider = false;

    static void DeclareFields(Engine::FieldList<PlaneVisualiser>&) {}

    void Initialize(std::shared_ptr<Platform::DaDorira::ARPlane> plane, PlaneGenerator* generator, bool render,
                    bool useCollider, PlaneFacing planeType, std::int32_t index);

    const std::shared_ptr<Platform::DaDorira::ARPlane>& ThisPlane() const { return plane_; }
    float PlaneSizeX() const { return plane_ ? plane_->GetExtentX() : 0.0f; }
    float PlaneSizeZ() const { return plane_ ? plane_->GetExtentZ() : 0.0f; }
    float PlaneArea() const { return PlaneSizeX() * PlaneSizeZ(); }
    const std::vector<Engine::Vector3>& Vertices() const { return vertices_; }
    const std::shared_ptr<Engine::Mesh>& PlaneMesh() const { return mesh_; }

protected:
    void Update() override;

private:
    void UpdateRenderState();
    void BuildMesh();

    Engine::MeshRenderer* renderer_ = nullptr;
    Engine::MeshCollider* collider_ = nullptr;
    std::shared_ptr<Engine::Mesh> mesh_;
    std::shared_ptr<Platform::DaDorira::ARPlane> plane_;
    std::vector<Engine::Vector3> vertices_;
    std::vector<Engine::Vector2> polygon2D_;
    Engine::Ref<PlaneGenerator> generator_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
