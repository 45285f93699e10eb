#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/dadorira/BufferedBackgroundRenderer.h"

namespace KvApp {

// Shows the body mask the visualisers publish ("_UseBodyMask", "_BodyMaskTex") as a tint over
// the camera picture: a full-screen UI image on the same object draws with the shader
// "KvApp/BodyMaskOverlay", which maps the screen to the picture as the background renderer
// `background` does for the camera image (the mask's rows run from the picture's top, as the
// platform's images do). Main thread.
class BodyMaskOverlay : public Engine::Component {
public:
    Engine::Ref<Vantrix::ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer> background;
    Engine::Color tint{0.2f, 0.9f, 1.0f, 0.45f};
    static void DeclareFields(Engine::FieldList<BodyMaskOverlay>& f) {
        f.Field("background", &BodyMaskOverlay::background).Field("tint", &BodyMaskOverlay::tint);
    }

    // Registers the overlay's shader (once; the app's component registration calls it).
    static void RegisterShader();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Engine::Material> material_;
};

}  // namespace KvApp
