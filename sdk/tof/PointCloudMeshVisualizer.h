#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/Ref.h"

namespace Vantrix::V0::Tof {

class VantrixTofManager;

// Turns every point-cloud frame of the ToF manager into the vertices of a point mesh on its
// object (which needs a MeshFilter and a MeshRenderer): depth-camera millimetres become metres
// with y up, one point per sample. The points are drawn without lighting (the material's
// "Always" pass on, "ForwardBase" off). Reads the manager's latest point cloud once per frame
// while active and enabled. Main thread only.
class PointCloudMeshVisualizer : public Engine::Component {
public:
    // Size of one point of "point_cloud_xyz16u": three little-endian int16 (x, y, z in mm).
    static constexpr std::int32_t BytesPerPoint = 6;

    // Decodes whole points of "point_cloud_xyz16u" bytes into `points` (metres, y flipped),
    // resizing it to their number (a trailing partial point is ignored); returns that number.
    static std::int32_t DecodePoints(std::span<const std::uint8_t> data,
                                     std::vector<Engine::Vector3>& points);
    // Makes `indices` `count` long with element k holding k, writing only the elements from
    // `latestPointNum` on (the earlier ones already hold their index).
    static void UpdateIndices(std::vector<std::int32_t>& indices, std::int32_t count,
                              std::int32_t latestPointNum);

protected:
    void Start() override;
    void OnEnable() override;

    // Once per frame, from the frame after enabling until the component is found inactive or
    // disabled.
    Engine::Routine Process();

    Engine::Ref<VantrixTofManager> tofManager;
    std::shared_ptr<Engine::Mesh> mesh;
    std::int32_t latestPointNum = 0;
    std::vector<Engine::Vector3> points;
    std::vector<std::int32_t> indices;
};

}  // namespace Vantrix::V0::Tof
