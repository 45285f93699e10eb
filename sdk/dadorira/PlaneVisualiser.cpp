/*
 * Keeps one plane's mesh, renderer and collider in step with the platform's plane. Initialize must
 * run first, since it finds the components and stores the plane; from then on Update refreshes the
 * visibility, reacts to the tracking state and rebuilds the mesh. Both go through
 * UpdateRenderState and BuildMesh, which tolerate a missing renderer or collider.
 */
#include "sdk/dadorira/PlaneVisualiser.h"

#include <charconv>

#include "engine/render/MeshFilter.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/dadorira/PlaneGenerator.h"
#include "sdk/dadorira/PolygonTriangulator.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

// A float in its shortest round-trip decimal form.
std::string Decimal(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, end);
}

}  // namespace

void PlaneVisualiser::Initialize(std::shared_ptr<Platform::DaDorira::ARPlane> plane, PlaneGenerator* generator,
                                 bool render, bool useCollider, PlaneFacing type, std::int32_t index) {
    plane_ = std::move(plane);
    generator_ = generator;
    planeType = type;
    UseCollider = useCollider;
    // Class-wide, so the latest spawn decides for every visualiser.
    PlaneEnabled = render;
    renderer_ = GetComponent<Engine::MeshRenderer>();
    collider_ = GetComponent<Engine::MeshCollider>();
    if (auto* filter = GetComponent<Engine::MeshFilter>()) mesh_ = filter->mesh();
    if (!mesh_) mesh_ = std::make_shared<Engine::Mesh>();
    // The mesh first, so that the collider never gets it empty.
    BuildMesh();
    UpdateRenderState();
    if (auto material = renderer_ ? renderer_->material() : nullptr)
        material->SetColor("_GridColor", gridColors[static_cast<std::size_t>(((index % 5) + 5) % 5)]);
    if (plane_) {
        const float x = plane_->GetExtentX(), z = plane_->GetExtentZ();
        V0::SDKDebug::Log("create plane size X: " + Decimal(x) + "       size Z: " + Decimal(z) +
                              "      area: " + Decimal(x * z),
                          V0::LogType::None);
    }
}

void PlaneVisualiser::UpdateRenderState() {
    // The type is asked for anew on each call, so a plane whose type stops matching is hidden.
    const bool accepted = plane_ && PlaneGenerator::CheckStatus(plane_->GetType(), planeType);
    planeIsRender = accepted;
    if (renderer_) renderer_->enabled(accepted && PlaneEnabled);
    if (collider_) {
        collider_->convex(planeIsRender && UseCollider);
        collider_->sharedMesh(mesh_);
    }
}

void PlaneVisualiser::Update() {
    UpdateRenderState();
    if (plane_) {
        if (plane_->GetSubsumedBy() || plane_->GetTrackingState() == Platform::DaDorira::TrackingState::STOPPED) {
            Engine::Object::Destroy(&gameObject());
            return;
        }
        // Has to follow UpdateRenderState, which would otherwise switch the renderer back on. When
        // tracking resumes, that call restores the renderer and the branch below the collider.
        if (plane_->GetTrackingState() == Platform::DaDorira::TrackingState::PAUSED) {
            if (collider_) collider_->enabled(false);
            if (renderer_) renderer_->enabled(false);
        } else if (collider_) {
            collider_->enabled(true);
        }
        BuildMesh();
    }
    planeIsRender = false;
}

void PlaneVisualiser::BuildMesh() {
    if (!plane_ || !mesh_) return;
    const auto& center = plane_->GetCenterPose();
    vertices_.clear();
    // Corners are relative to the plane's centre: rotate first, then move to the world position.
    for (const auto& v : plane_->GetPlanePolygon3D()) vertices_.push_back(center.rotation * v + center.position);
    polygon2D_ = plane_->GetPlanePolygon();
    const auto triangles = PolygonTriangulator(polygon2D_).Triangulate();
    // Cleared first, so old triangles never refer to corners that a smaller polygon no longer has.
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetTriangles(triangles, 0);
    if (auto material = renderer_ ? renderer_->material() : nullptr) {
        // The plane's local y axis turned into world space; w = 0 marks it as a direction.
        const Engine::Vector3 up = center.rotation * Engine::Vector3(0, 1, 0);
        material->SetVector("_PlaneNormal", Engine::Vector4(up.x, up.y, up.z, 0));
    }
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
