#pragma once

#include <functional>
#include <memory>

#include "app/shell/IRecord.h"
#include "app/shell/RecordViewTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Common {

// The recording panel of the Main scene's UI. It owns the 1080 x 1920 render texture every
// recording scene renders its AR camera into: what the panel shows is what is recorded. This
// is the part the scenes call (Init); the record button, clips, preview and saving come with
// the recording. Main thread only.
class RecordView : public Engine::Component {
public:
    // What a recording scene hands to the panel.
    using IRecord = Common::IRecord;

    static constexpr int kTextureWidth = 1080, kTextureHeight = 1920;

    // The panel created last; none once destroyed.
    static RecordView* Inst();

    // Takes the scene's callbacks (missing ones do nothing), resets the panel to recordStop,
    // activates it and returns the render texture.
    std::shared_ptr<Engine::RenderTexture> Init(Engine::AudioSource* audioSource,
                                                std::function<void(bool)> enableEff,
                                                std::function<void()> restartEff,
                                                std::function<void(bool)> hideGuid,
                                                bool recordMicrophone);
    // The same with the scene's own IRecord. When it is a component, the panel forgets it once
    // the component is destroyed (record() is then none); any other must outlive its use.
    std::shared_ptr<Engine::RenderTexture> Init(IRecord* record);

    RecordState mStatus() const { return state_; }
    IRecord* record() const;
    bool recordMicrophone() const { return microphone_; }
    const std::shared_ptr<Engine::RenderTexture>& renderTexture() const { return renderTexture_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::RenderTexture> Take(IRecord* record);
    // Announces a change on EventBus (OnStatusChange with new, old).
    void SetState(RecordState state);

    std::shared_ptr<Engine::RenderTexture> renderTexture_;
    std::unique_ptr<IRecord> callbacks_;
    IRecord* record_ = nullptr;
    Engine::Ref<Engine::Component> recordOwner_;  // set when the IRecord is a component
    bool ownedByComponent_ = false;
    bool microphone_ = false;
    RecordState state_ = RecordState::recordStop;
};

}  // namespace Common
