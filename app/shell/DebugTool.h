#pragma once

#include "engine/scene/Component.h"

namespace Common {

// The developer log console, switched off in this app: when created it clears IsDubug and
// removes itself.
class DebugTool : public Engine::Component {
public:
    static inline bool IsDubug = true;

protected:
    void Awake() override;
};

}  // namespace Common
