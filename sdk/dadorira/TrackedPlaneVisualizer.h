#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARPlane.h"

namespace Common {

// The preview scenes' plane display: one grid mesh per tracked plane, of every type (no kind
// filter), in world positions, its colour picked by a class-wide counter of the planes shown.
// It hides while the plane is paused and destroys its object when the plane is subsumed or
// stops. Main thread only.
class TrackedPlaneVisualizer : public Engine::Component {
public:
    static inline std::int32_t planeCounter = 0;

    std::array<Engine::Color, 5> gridColors{Engine::Color(1, 1, 1, 1), Engine::Color(0.5f, 0.3f, 0.9f, 1),
                                            Engine::Color(0.8f, 0.4f, 0.8f, 1), Engine::Color(0.5f, 0.8f, 0.4f, 1),
                                            Engine::Color(0.5f, 0.9f, 0.8f, 1)};

    static void DeclareFields(Engine::FieldList<TrackedPlaneVisualizer>&) {}

    void Initialize(std::shared_ptr<Platform::DaDorira::ARPlane> plane);
    const std::shared_ptr<Platform::DaDorira::ARPlane>& Plane() const { return plane_; }
    const std::vector<Engine::Vector3>& CurrentPolygon() const { return currentPolygon_; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<Platform::DaDorira::ARPlane> plane_;
    std::vector<Engine::Vector3> currentPolygon_;
    std::vector<Engine::Vector2> polygon2D_;
    std::vector<Engine::Color> meshColors_;  // stays empty
    std::shared_ptr<Engine::Mesh> mesh_;
    Engine::MeshRenderer* renderer_ = nullptr;
};

}  // namespace Common
