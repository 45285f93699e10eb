#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARPlane.h"
#include "sdk/dadorira/PlaneFacing.h"
#include "sdk/dadorira/PlaneVisualiser.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// What GetMaxPlane found: the largest accepted plane under the probe points and an anchor made
// at the hit on it (the caller owns the anchor).
struct MaxPlaneResult {
    std::shared_ptr<Platform::DaDorira::ARAnchor> anchor;
    std::shared_ptr<Platform::DaDorira::ARPlane> plane;
};

// Turns the planes the platform finds into plane objects (one PlaneVisualiser each, from
// `planeTemplate`), keeping only those of the wanted kind (PrePlaneType), and answers the
// plane questions of the SDK facade: whether a large enough plane lies under the probe points
// (IsHasPlane), which is the largest (GetMaxPlane), and which plane a tap hit (the class-wide
// OnClickARPlane, raised inside the frame step with the anchor made at the tap and the plane).
// Only planes new in the current frame are spawned. Occupied planes are skipped by the hit
// tests, so neither a tap, IsHasPlane nor GetMaxPlane finds them. Main thread only.
class PlaneGenerator : public Engine::Component {
public:
    using PlaneClickHandler =
        Engine::Delegate<void(std::shared_ptr<Platform::DaDorira::ARAnchor>, std::shared_ptr<Platform::DaDorira::ARTrackable>)>;
    static constexpr std::size_t kMaxClickAnchors = 17;

    // Handlers called when a tap hits a plane, in the order added.
    static inline Engine::Event<void(std::shared_ptr<Platform::DaDorira::ARAnchor>,
                                     std::shared_ptr<Platform::DaDorira::ARTrackable>)>
        OnClickARPlane;

    // Editor-set fields.
    std::string planeTemplate = "Prefabs/DaDoriraPlane";
    float minExtentX = 0.3f;  // metres; a plane must be wider than this
    float minExtentZ = 0.3f;
    // Whether spawned planes are drawn (every spawn applies it to all planes through
    // PlaneVisualiser::PlaneEnabled): the running scene configuration's choice, which the
    // facade's DA Dorira side sets when it switches planes on.
    bool PlaneRender = false;

    static void DeclareFields(Engine::FieldList<PlaneGenerator>& f) {
        f.Field("planeTemplate", &PlaneGenerator::planeTemplate)
            .Field("minExtentX", &PlaneGenerator::minExtentX)
            .Field("minExtentZ", &PlaneGenerator::minExtentZ)
            .Field("PlaneRender", &PlaneGenerator::PlaneRender);
    }

    PlaneGenerator();

    PlaneFacing PrePlaneType() const { return prePlaneType_; }
    // Logs " prePlaneType: " and the kind's name.
    void PrePlaneType(PlaneFacing facing);
    bool UseConvex() const { return useConvex_; }
    void UseConvex(bool value) { useConvex_ = value; }

    bool IsHasPlane() const;
    std::optional<MaxPlaneResult> GetMaxPlane() const;
    // keep = false: destroys every spawned plane object still alive and logs "Clear plane".
    void ClearPlane(bool keep);
    // Whether a platform plane type is of the wanted kind.
    static bool CheckStatus(Platform::DaDorira::ARPlaneType type, PlaneFacing prePlaneType);
    // The first live visualiser of `trackable`; none (logged "Not found same PlaneVisualiser").
    PlaneVisualiser* FindPlaneWithTrackable(const std::shared_ptr<Platform::DaDorira::ARTrackable>& trackable) const;

    std::vector<Engine::Vector2> probePoints;  // screen pixels, origin bottom left
    std::int32_t PlaneCount() const { return planeCount_; }
    const std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>>& ClickAnchors() const { return clickAnchors_; }
    const std::vector<Engine::Ref<PlaneVisualiser>>& PlaneVisualisers() const { return planeVisualisers_; }

protected:
    void OnEnable() override { PrePlaneType(PlaneFacing::None); }
    void OnDisable() override { PrePlaneType(PlaneFacing::None); }
    void Update() override;

private:
    void Spawn(const std::shared_ptr<Platform::DaDorira::ARPlane>& plane);
    void OnTap(const Engine::Touch& touch);

    PlaneFacing prePlaneType_ = PlaneFacing::None;
    bool useConvex_ = false;
    std::int32_t planeCount_ = 0;
    std::vector<Engine::Ref<PlaneVisualiser>> planeVisualisers_;
    std::deque<std::shared_ptr<Platform::DaDorira::ARAnchor>> clickAnchors_;
    // The platform frame whose new planes were last looked at: an app running faster than the
    // camera sees one frame over several engine frames, and its new planes are spawned once.
    std::optional<std::int64_t> spawnedFrameNs_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
