/*
 * Keeps the panel's texture, current record and state together. Both Init overloads end in Take,
 * which activates the panel if the texture is still missing, stores the record, returns the state
 * to recordStop and hands the texture out. State changes go through SetState, which tells EventBus
 * listeners.
 */
#include "app/shell/RecordView.h"

#include <any>

#include "app/shell/EventBus.h"
#include "app/shell/LatestInstance.h"
#include "app/shell/RecordCallbacks.h"
#include "engine/scene/GameObject.h"

namespace Common {

RecordView* RecordView::Inst() { return LatestInstance<RecordView>::Get(); }

void RecordView::Awake() {
    if (!renderTexture_)
        renderTexture_ = std::make_shared<Engine::RenderTexture>(kTextureWidth, kTextureHeight, 24);
    LatestInstance<RecordView>::Set(this);
}

std::shared_ptr<Engine::RenderTexture> RecordView::Init(Engine::AudioSource* audioSource,
                                                        std::function<void(bool)> enableEff,
                                                        std::function<void()> restartEff,
                                                        std::function<void(bool)> hideGuid,
                                                        bool recordMicrophone) {
    callbacks_ = std::make_unique<RecordCallbacks>(audioSource, std::move(enableEff),
                                                   std::move(hideGuid), std::move(restartEff),
                                                   recordMicrophone);
    return Take(callbacks_.get());
}

std::shared_ptr<Engine::RenderTexture> RecordView::Init(IRecord* record) {
    // callbacks_ owns the record made by the other overload. It is freed when a different record
    // takes over, but kept when the caller passes that same one back, which would otherwise
    // dangle.
    if (record != callbacks_.get()) callbacks_.reset();
    return Take(record);
}

std::shared_ptr<Engine::RenderTexture> RecordView::Take(IRecord* record) {
    // The panel may still be inactive (never created): its first Init creates it.
    if (!renderTexture_) gameObject().SetActive(true);
    record_ = record;
    auto* component = dynamic_cast<Engine::Component*>(record);
    recordOwner_ = component;
    ownedByComponent_ = component != nullptr;
    microphone_ = record && record->IsRecordMicrophone();
    // Comes after the record fields, so a listener told of the change already sees the new record.
    // A panel already at recordStop dispatches nothing.
    SetState(RecordState::recordStop);
    gameObject().SetActive(true);
    return renderTexture_;
}

RecordView::IRecord* RecordView::record() const {
    // An empty recordOwner_ alone is ambiguous, as it also stands for a record that never was a
    // component; the flag tells the two apart.
    if (ownedByComponent_ && !recordOwner_) return nullptr;  // its scene is gone
    return record_;
}

void RecordView::SetState(RecordState state) {
    if (state == state_) return;
    const RecordState old = state_;
    state_ = state;
    EventBus::Instance().Dispatch(RecordViewEvent::OnStatusChange, {state, old});
}

}  // namespace Common
