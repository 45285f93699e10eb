#pragma once

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace KvApp {

// Tells on the console how the SDK's depth and colour streams run in a headless run: their
// starts with the picture sizes, the measured frame rates every `reportEverySeconds`, and the
// ToF watchdog's report of a stream that stopped unexpectedly.
class StreamReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    static void DeclareFields(Engine::FieldList<StreamReport>& f) {
        f.Field("reportEverySeconds", &StreamReport::reportEverySeconds);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TofStarted(Vantrix::V0::Tof::VantrixTofManager* sender,
                    std::shared_ptr<Engine::Texture2D> depth,
                    std::shared_ptr<Engine::Texture2D> confidence,
                    std::shared_ptr<const Vantrix::V0::Tof::PointCloudData> pointCloud);
    void ColorStarted(Vantrix::V0::Color::VantrixColorManager* sender,
                      std::shared_ptr<Engine::Texture2D> color);
    void TofStoppedUnexpectedly(Vantrix::V0::Tof::VantrixTofManager* sender);
    Engine::Routine Report();
};

}  // namespace KvApp
