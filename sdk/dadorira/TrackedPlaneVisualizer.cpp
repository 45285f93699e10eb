/*
 * Rebuilds a tracked plane's mesh in each Update while the plane is shown: the 3D outline gives
 * the vertices and the 2D outline gives the triangle indices. Awake finds the mesh and renderer
 * that the other methods use, and Update does nothing until Initialize has handed over a plane.
 */
#include "sdk/dadorira/TrackedPlaneVisualizer.h"

#include "engine/render/MeshFilter.h"
#include "sdk/dadorira/PolygonTriangulator.h"

namespace Common {

using Platform::DaDorira::TrackingState;

void TrackedPlaneVisualizer::Awake() {
    if (auto* filter = GetComponent<Engine::MeshFilter>()) mesh_ = filter->mesh();
    if (!mesh_) mesh_ = std::make_shared<Engine::Mesh>();
    renderer_ = GetComponent<Engine::MeshRenderer>();
}

void TrackedPlaneVisualizer::Initialize(std::shared_ptr<Platform::DaDorira::ARPlane> plane) {
    plane_ = std::move(plane);
    // The double modulo keeps the index within 0 to 4 even for a negative counter: -1 gives -1 + 5
    // = 4.
    if (auto material = renderer_ ? renderer_->material() : nullptr)
        material->SetColor("_GridColor", gridColors[static_cast<std::size_t>(((planeCounter % 5) + 5) % 5)]);
    ++planeCounter;
    Update();
}

void TrackedPlaneVisualizer::Update() {
    if (!plane_) return;
    if (plane_->GetSubsumedBy() || plane_->GetTrackingState() == TrackingState::STOPPED) {
        Engine::Object::Destroy(&gameObject());
        return;
    }
    if (plane_->GetTrackingState() == TrackingState::PAUSED) {
        if (renderer_) renderer_->enabled(false);
        return;
    }
    if (renderer_) renderer_->enabled(true);
    const auto& center = plane_->GetCenterPose();
    currentPolygon_ = plane_->GetPlanePolygon3D();
    for (auto& v : currentPolygon_) v = center.rotation * v + center.position;
    if (auto material = renderer_ ? renderer_->material() : nullptr) {
        const Engine::Vector3 up = center.rotation * Engine::Vector3(0, 1, 0);
        material->SetVector("_PlaneNormal", Engine::Vector4(up.x, up.y, up.z, 0));
    }
    polygon2D_ = plane_->GetPlanePolygon();
    // These indices count points of the 2D outline but are applied to the 3D vertices, so both
    // lists must keep the same point order.
    const auto triangles = Vantrix::ThirdParty::DaDoriraConnector::PolygonTriangulator(polygon2D_).Triangulate();
    mesh_->Clear();
    mesh_->SetVertices(currentPolygon_);
    mesh_->SetTriangles(triangles, 0);
    mesh_->SetColors(meshColors_);
}

}  // namespace Common
