#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace KvApp::SDK {

// Moves its object to the index fingertip (SDKManager::HandTipPos) every frame; a marker
// `taget`, when set, is shown while a hand is seen and hidden (the object then stays) while
// none is. Main thread.
class HandTip : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> taget;

    static void DeclareFields(Engine::FieldList<HandTip>& f) { f.Field("taget", &HandTip::taget); }

protected:
    void Update() override;
};

}  // namespace KvApp::SDK
