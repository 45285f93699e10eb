#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Puts the scene's platform session into the configuration kind `configType` (the session
// handler's kinds; 2, body tracking with masks, by default) when the scene starts, as an AR
// scene's start-up does through the SDK facade.
class BodySceneStart : public Engine::Component {
public:
    std::int32_t configType = 2;
    static void DeclareFields(Engine::FieldList<BodySceneStart>& f) {
        f.Field("configType", &BodySceneStart::configType);
    }

protected:
    void Start() override;
};

}  // namespace KvApp
