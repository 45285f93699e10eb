#include "sdk/dadorira/ARFaceMeshManager.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARTrackableRegistry.h"

using Platform::DaDorira::ARSession;
using Platform::DaDorira::TrackingState;

void ARFaceMeshManager::Start() {
    auto* filter = GetComponent<Engine::MeshFilter>();
    if (!filter) return;
    faceMesh_ = filter->mesh();
    faceMesh_->Clear();
}

void ARFaceMeshManager::Update() {
    // Faces that stopped are gone (the platform lists them until the session ends).
    faces_ = ARSession::GetAllTrackables<Platform::DaDorira::ARFace>();
    std::erase_if(faces_, [](const auto& f) { return f->GetTrackingState() == TrackingState::STOPPED; });
    if (faces_.empty() || !faceMesh_) return;
    const auto& face = *faces_.front();
    if (face.GetTrackingState() != TrackingState::TRACKING) {
        faceMesh_->Clear();
        return;
    }
    const auto& pose = face.GetPose();
    // The platform's position is right-handed; the rotation goes through its Euler angles and
    // back, which keeps the orientation.
    transform().SetPositionAndRotation(Engine::Vector3(pose.position.x, pose.position.y, -pose.position.z),
                                       Engine::Quaternion::Euler(pose.rotation.eulerAngles()));
    const auto& geometry = face.GetGeometry();
    faceMesh_->Clear();
    faceMesh_->SetVertices(geometry.vertices);
    faceMesh_->SetUVs(0, geometry.uvs);
    triangles_.assign(geometry.triangles.begin(), geometry.triangles.end());
    faceMesh_->SetTriangles(triangles_);
    faceMesh_->RecalculateBounds();
    faceMesh_->RecalculateNormals();
}
