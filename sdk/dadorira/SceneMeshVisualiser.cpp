/*
 * Copies the platform's scene mesh into an engine mesh every frame while the class-wide switch is
 * on. Update handles the switch and the stopped session; Refresh does the copying, holds no state
 * of its own and lets platform failures through to its caller.
 */
#include "sdk/dadorira/SceneMeshVisualiser.h"

#include "engine/render/MeshFilter.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/DaDoriraFrameQueries.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

using Platform::DaDorira::DaDoriraError;
using Platform::DaDorira::DaDoriraException;

void SceneMeshVisualiser::Start() {
    if (auto* filter = GetComponent<Engine::MeshFilter>()) mesh_ = filter->mesh();
    if (!mesh_) mesh_ = std::make_shared<Engine::Mesh>();
    mesh_->Clear();
    renderer_ = GetComponent<Engine::MeshRenderer>();
}

bool SceneMeshVisualiser::Refresh(Engine::Mesh& mesh) {
    if (DaDoriraFrameQueries::CameraTrackingState() != Platform::DaDorira::TrackingState::TRACKING) {
        mesh.Clear();
        return false;
    }
    auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    if (!frame) return false;
    const auto scene = frame->AcquireSceneMesh();
    // Tested before Clear, so that an empty answer does not wipe the mesh already shown.
    if (scene.GetVertices().empty()) return false;
    mesh.Clear();
    // Widened before the triangles are set, as 16-bit indices cannot address every vertex of a
    // larger mesh.
    if (scene.GetVertices().size() > 65535) mesh.indexFormat(Engine::IndexFormat::UInt32);
    mesh.SetVertices(scene.GetVertices());
    mesh.SetTriangles(scene.GetTriangleIndices(), 0);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    return true;
}

void SceneMeshVisualiser::Update() {
    // Runs ahead of the early return, so switching off also hides the last mesh.
    if (renderer_) renderer_->enabled(SceneMeshEnabled);
    if (!SceneMeshEnabled || !mesh_) return;
    try {
        Refresh(*mesh_);
    } catch (const DaDoriraException& e) {
        if (e.Error() != DaDoriraError::SessionNotRunning) throw;
    }
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
