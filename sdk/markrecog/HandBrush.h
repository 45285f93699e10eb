#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/runtime/Event.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "sdk/hand/HandTypes.h"
#include "sdk/hand/RecognizeResultProperty.h"
#include "sdk/markrecog/IMarkRenderer.h"

namespace Vantrix::V0::Hand {
class VantrixHandManager;
}

namespace Vantrix::V0::MarkRecog {

// Draws a stroke in the air with the tracked hand's index fingertip: a start pose begins a
// stroke, the fingertip's path goes to the recognition renderer and the visible renderer while
// it runs, a stop pose held for 0.5 s or a hand out of view for 2 s ends it. States: idle,
// drawing, paused (a stop pose being confirmed, or paused by a caller).
//
// Threads: the hand manager's frames arrive on the framework's thread and are published whole
// (the record with both hands' poses, one object per frame); everything else, the events
// included, runs on the main thread.
class HandBrush : public Engine::Component {
public:
    static constexpr float kIdleStopSeconds = 2.0f;
    static constexpr float kConfirmSeconds = 0.5f;

    // Main thread.
    Engine::Event<void()> DrawStarted;
    Engine::Event<void()> DrawStopped;
    Engine::Event<void(Engine::Vector3)> DrawPointAdded;

    bool isDrawing = false;
    bool isPaused = false;
    Hand::PoseIndex poseLeft = Hand::PoseIndex::None;
    Hand::PoseIndex poseRight = Hand::PoseIndex::None;

    // --- Editor-set fields ------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> rendererForRecognition;
    Engine::Ref<Engine::GameObject> markRenderer;  // the template; its instance after the start
    Hand::PoseIndex stopPose1 = Hand::PoseIndex::OpenPalm;
    Hand::PoseIndex stopPose2 = Hand::PoseIndex::PinkyOut;
    Hand::PoseIndex startPose1 = Hand::PoseIndex::Shot;
    Hand::PoseIndex startPose2 = Hand::PoseIndex::Pistol;
    Engine::Ref<Engine::Transform> drawmarkParentTransform;
    bool autoRotation = false;
    float significantMotion = 0.01f;  // metres

    static void DeclareFields(Engine::FieldList<HandBrush>& f);

    IMarkRenderer* markRendererForRecog = nullptr;
    Engine::Vector3 lastpoint;
    float idleTime = 0.0f;
    float confirmTime = 0.0f;
    std::int32_t imageRotation = 0;

    bool DrawEnabled() const { return drawEnabled_; }
    void DrawEnabled(bool value) { drawEnabled_ = value; }
    void StartDrawing();
    void StopDrawing();
    void PauseResumeDrawing(bool pause) { isPaused = pause; }
    // Destroys the visible renderer's instance (when there is one) and instantiates `renderer`
    // under drawmarkParentTransform in its place.
    void SetRenderer(Engine::GameObject* renderer);

    // The newest hand record (main thread reads; none before the first frame).
    std::shared_ptr<const Hand::RecognizeResultProperty> handData() const;

    // The hand manager's frame handler (the framework's thread): publishes the sender's newest
    // record with both hands' poses.
    void HandFrameArrived(Hand::VantrixHandManager* sender);
    // Publishes one record with both hands' poses (any thread; the next frame's step reads it).
    void Receive(std::shared_ptr<const Hand::RecognizeResultProperty> data);
    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);
    void UpdateRotation();
    void CheckForStartOrStopPose(Hand::PoseIndex handPose);
    void UpdateDrawing(Hand::HandStatus lrHand);
    void DrawNewPoint(const Engine::Vector3& newPoint);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Frame {
        std::shared_ptr<const Hand::RecognizeResultProperty> data;
        Hand::PoseIndex left = Hand::PoseIndex::None;
        Hand::PoseIndex right = Hand::PoseIndex::None;
    };
    IMarkRenderer* Visible() const;
    void Stop(IMarkRenderer* r) { if (r) r->StopDrawing(); }

    bool drawEnabled_ = true;
    Engine::Published<const Frame> frame_;
    std::shared_ptr<const Frame> current_;  // the frame of this step (main thread)
};

}  // namespace Vantrix::V0::MarkRecog
