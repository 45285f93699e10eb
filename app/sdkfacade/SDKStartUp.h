#pragma once

#include <memory>

#include "app/sdkfacade/SDKScreenConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIEvent.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"

namespace KvApp::SDK {

class SDKManager;
class VantrixUtils;

// Each AR scene's start-up component: in its first frame it waits until the resident SDK object
// is initialised, hands the scene's configuration and companions to SDKManager::StartStream,
// and relays the end of that start sequence once to the editor-bound SDKStartEnd.
//
// Its end handler stays on the persistent facade only while this component lives: it is added
// once, when the component starts, and removed when the end arrives or the component is
// destroyed (a scene unloaded before its start ended leaves nothing behind). Main thread only.
class SDKStartUp : public Engine::Component {
public:
    using DaDoriraTofConnector = Vantrix::ThirdParty::DaDoriraConnector::DaDoriraTofConnector;

    // --- Editor-set ------------------------------------------------------------------------------
    std::shared_ptr<SDKScreenConfig> m_ScreenConfig;
    Engine::UIEvent<> SDKStartEnd;
    Engine::Ref<VantrixUtils> sdkUtils;
    // The depth-SDK sky component (enabled first when the scene uses the sky).
    Engine::Ref<Engine::Component> skyHelper;
    Engine::Ref<DaDoriraTofConnector> tofConnector;

    static void DeclareFields(Engine::FieldList<SDKStartUp>& f);

    // The facade's end notification: SDKStartEnd runs the first time, later ones log.
    void OnSdkStartEnd();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRoutine();
    void StopListening();

    Engine::Ref<SDKManager> facade_;  // where the end handler is registered
    bool listening_ = false;
    bool started = false;
    bool pending = true;
    bool startEndCleared_ = false;  // SDKStartEnd has run and is gone
};

}  // namespace KvApp::SDK
