#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARAnchor.h"

namespace Common {

// A logo that stays on an anchor placed by a tap: at the anchor's pose turned 225 degrees
// about its own vertical axis, hidden while the anchor is paused, destroyed with its object
// once the anchor stops. Its renderer is the first one on its object or below. Main thread.
class ARDiscoveryLogoVisualizer : public Engine::Component {
public:
    static constexpr float kTurnDegrees = 225;

    static void DeclareFields(Engine::FieldList<ARDiscoveryLogoVisualizer>&) {}

    // Stores the anchor and runs the frame step at once.
    void Initialize(std::shared_ptr<Platform::DaDorira::ARAnchor> anchor);
    const std::shared_ptr<Platform::DaDorira::ARAnchor>& Anchor() const { return anchor_; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<Platform::DaDorira::ARAnchor> anchor_;
    Engine::Renderer* renderer_ = nullptr;
};

}  // namespace Common
