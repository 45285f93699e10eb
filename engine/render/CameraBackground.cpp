#include "engine/render/CameraBackground.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

std::vector<CameraBackground*>& Drawers() {
    static std::vector<CameraBackground*> drawers;
    return drawers;
}

}  // namespace

CameraBackground::CameraBackground(Camera* camera, std::shared_ptr<Material> material, Mode mode)
    : camera_(camera), material_(std::move(material)), mode_(mode) {
    Drawers().push_back(this);
}

CameraBackground::~CameraBackground() {
    auto& drawers = Drawers();
    drawers.erase(std::remove(drawers.begin(), drawers.end(), this), drawers.end());
}

void CameraBackground::DrawFor(const Camera& camera, Rasterizer& raster) {
    static const std::shared_ptr<Mesh> quad = [] {
        // A quad covering clip space, drawn with identity matrices.
        auto m = Mesh::CreateQuad();
        const Vector3 v[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
        m->SetVertices(v);
        return m;
    }();
    const Matrix4x4 id = Matrix4x4::identity();
    // A copy: a draw may not add or remove drawers, but stay safe if one does.
    const std::vector<CameraBackground*> drawers = Drawers();
    for (CameraBackground* d : drawers) {
        if (d->mode_ != Mode::MaterialAsBackground || !d->material_ || d->camera_.get() != &camera) continue;
        raster.DrawMesh(*quad, 0, Rasterizer::Matrices(id, id, id), *d->material_, nullptr, {.uiState = true});
    }
}

}  // namespace Engine
