#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The platform's feature points of the current frame as a point mesh (32-bit indices) on its
// own object's mesh filter, drawn by the material's "Always" pass (its "ForwardBase" pass is
// switched off). A session that is not running skips the frame; any other platform failure
// reaches the engine, and the next frame tries again. Main thread only.
class PointCloudVisualiser : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<PointCloudVisualiser>&) {}

    const std::vector<Engine::Vector3>& Points() const { return points_; }
    const std::shared_ptr<Engine::Mesh>& PointMesh() const { return pointMesh_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Engine::Mesh> pointMesh_;
    std::vector<Engine::Vector3> points_;
    std::vector<std::int32_t> pointIndices_;
    std::int32_t previousPointCount_ = 0;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
