#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "platform/dadorira/ARAnchor.h"

namespace Vantrix::V0::DaDorira::Sample {

// Keeps its object on its anchor's current pose (world position and rotation) every frame once
// the anchor is set. Main thread only.
class DaDoriraAnchoredObject : public Engine::Component {
public:
    std::shared_ptr<Platform::DaDorira::ARAnchor> anchor;

    static void DeclareFields(Engine::FieldList<DaDoriraAnchoredObject>&) {}

protected:
    void Update() override;
};

}  // namespace Vantrix::V0::DaDorira::Sample
