#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace KvApp::SDK {

// Moves its object to the hand centre (SDKManager::HandCenterPos) every frame. Main thread.
class HandCenter : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<HandCenter>& f) { (void)f; }

protected:
    void Update() override;
};

}  // namespace KvApp::SDK
