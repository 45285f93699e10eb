#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/plane/PlaneData.h"
#include "sdk/plane/PlaneProperties.h"

namespace Vantrix::V0::Plane {

class VantrixPlaneManager;

// One slot of the plane manager's configuration list: the arrangement's position among the
// children of "PlaneRoot" is its slot. It builds the slot's algorithm configuration from its
// settings (seed point as fractions of the ToF picture, minimum size, detection parameters),
// writes it into the framework's list whenever a setting changes (once enabled) or the plane
// stream starts, and once per frame shows the plane the stream reports for its slot: the
// circle scaled to the plane's diameter and the normal marker, at the plane's centre (relative
// to "PlaneRoot") facing along its normal; hidden when there is none.
//
// Main thread only. Without a plane manager, with an unreadable list (paused) or a full list
// that does not reach the slot nothing is written, without report.
class PlaneArrangement : public Engine::Component {
public:
    // Editor-set (stored settings; deg, segment, refSize, minDepth and maxDepth do not reach
    // the framework).
    Engine::Vector2 centerPosition{0, 0};
    int deg = 20;
    int segment = 20;
    int refSize = 5;
    float minDepth = 0;
    float maxDepth = 32;
    float minSize = 0;
    int interval = 11;
    int kSize = 5;
    float planeThreshold = 10;
    Engine::Ref<Engine::GameObject> circleImage;
    Engine::Ref<Engine::GameObject> normalImage;

    static void DeclareFields(Engine::FieldList<PlaneArrangement>& f);

    Engine::Vector2 CenterPosition() const { return centerPosition; }
    // x and y are each kept within 0..1.
    void CenterPosition(Engine::Vector2 value);
    void Deg(int v) { deg = v, Changed(); }
    void Segment(int v) { segment = v, Changed(); }
    void RefSize(int v) { refSize = v, Changed(); }
    void MinDepth(float v) { minDepth = v, Changed(); }
    void MaxDepth(float v) { maxDepth = v, Changed(); }
    void MinSize(float v) { minSize = v, Changed(); }
    void Interval(int v) { interval = v, Changed(); }
    void KSize(int v) { kSize = v, Changed(); }
    // Rewrites the configuration at once, also before the component was first enabled.
    void PlaneThreshold(float v);
    const std::optional<VariablesProperty>& Data() const { return data; }
    void Data(std::optional<VariablesProperty> value) { data = std::move(value); }
    // The configuration last built for the slot.
    std::shared_ptr<AlgorithmConfigProperty> PlaneConfig() const { return planeConfig; }

    // The normal marker's colour: yellow when selected, red when not.
    void Select();
    void Deselect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed() {
        if (isStarted) RewriteConfig();
    }
    void RewriteConfig();
    void StreamStarted(VantrixPlaneManager* sender, std::shared_ptr<AlgorithmConfigProperty> config);
    Engine::Routine Display();
    void Colour(const Engine::Color& colour);

    std::optional<VariablesProperty> data;
    std::shared_ptr<AlgorithmConfigProperty> planeConfig;
    bool isStarted = false;
    bool subscribed_ = false;
};

}  // namespace Vantrix::V0::Plane
