#pragma once

#include "engine/scene/Component.h"

namespace Common {

// When created, gives the materials of its subtree the shaders registered under their current
// shaders' names again (content archives bring materials whose shaders must be the app's own).
// Walking level by level it renames each object "321"; mesh renderers' materials are re-found
// and the walk stops at the first UI element with a material, after re-finding its shader.
class RefindShader : public Engine::Component {
protected:
    void Awake() override;
};

}  // namespace Common
