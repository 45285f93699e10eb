#pragma once

#include <memory>

#include "app/sdkfacade/skyscene/SkyRecordBinder.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"

namespace KvApp::Sky {

// The smallest viewer of the facade's sky record: the main camera renders into the recording
// panel's texture, the mixing image shows the record's picture with the sky cut out (bound once
// the record has a picture), and the toggle switches the cut-out on and off. Main thread only.
class SkyTest : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Toggle> tg;
    Engine::Ref<Engine::RawImage> mixed;
    Engine::Ref<Engine::Camera> maincamera;
    Engine::Ref<Engine::AudioSource> audioSource;

    static void DeclareFields(Engine::FieldList<SkyTest>& f) {
        f.Field("tg", &SkyTest::tg)
            .Field("mixed", &SkyTest::mixed)
            .Field("maincamera", &SkyTest::maincamera)
            .Field("audioSource", &SkyTest::audioSource);
    }

    SkyTest();

    // The cut-out on ("_UseAlph" 1) or off (-1); bound to the toggle.
    void IsSky(bool on);

    const SkyRecordBinder& binder() const { return binder_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    SkyRecordBinder binder_;
    std::shared_ptr<Engine::Texture2D> maskTexture, colorTexture;
    Engine::UIEvent<bool>::Listener toggled_;
};

}  // namespace KvApp::Sky
