#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"

namespace KvApp::Utils {

// Starts the depth SDK's stream managers by itself when its scene starts, without the SDK
// facade (KvApp::SDK::VantrixUtils is the facade's, a different class). With the AR platform it
// first waits until the platform's camera delivers images, so that the ToF stream can be fed by
// the depth connector. Main thread only.
class VantrixUtils : public Engine::Component {
public:
    // Editor-set switches.
    bool AutoStart = true;
    bool UseDaDorira = true;
    bool TofStart = true;
    bool HandStart = true;
    bool ColorStart = true;
    bool MeshStart = true;

    static void DeclareFields(Engine::FieldList<VantrixUtils>& f) {
        f.Field("AutoStart", &VantrixUtils::AutoStart)
            .Field("UseDaDorira", &VantrixUtils::UseDaDorira)
            .Field("TofStart", &VantrixUtils::TofStart)
            .Field("HandStart", &VantrixUtils::HandStart)
            .Field("ColorStart", &VantrixUtils::ColorStart)
            .Field("MeshStart", &VantrixUtils::MeshStart);
    }

    // true: the ToF, hand, mesh and colour managers whose switch is on, in that order, in this
    // frame. false: all four stop, switches ignored. Managers that do not exist are skipped.
    void StartTofManager(bool start);

protected:
    void Start() override;

private:
    Engine::Routine WaitForSession();

    bool waitingForSession = true;
};

}  // namespace KvApp::Utils
