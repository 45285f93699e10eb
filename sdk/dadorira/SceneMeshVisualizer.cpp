/*
 * Takes the filter's mesh, or a new one if there is none, empties it once and then hands it to the
 * shared Refresh on every frame.
 */
#include "sdk/dadorira/SceneMeshVisualizer.h"

#include "engine/render/MeshFilter.h"
#include "sdk/dadorira/SceneMeshVisualiser.h"

namespace Assets::Examples::Common::Visualizer {

void SceneMeshVisualizer::Start() {
    if (auto* filter = GetComponent<Engine::MeshFilter>()) mesh_ = filter->mesh();
    if (!mesh_) mesh_ = std::make_shared<Engine::Mesh>();
    mesh_->Clear();
}

void SceneMeshVisualizer::Update() {
    if (mesh_) Vantrix::ThirdParty::DaDoriraConnector::SceneMeshVisualiser::Refresh(*mesh_);
}

}  // namespace Assets::Examples::Common::Visualizer
