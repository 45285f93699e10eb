/*
 * Turns published hand records into stroke points for two renderers and three events. A frame
 * handler stores the newest record with its poses, and Update takes one of them per step, picks
 * the hand, lets the pose start, pause or stop the stroke, and only then adds a point.
 * UpdateDrawing decides whether the index finger is in drawing position, and DrawNewPoint thins
 * out the points and maps them to world space. Start has to run before a stroke, since it finds
 * the recognition renderer and replaces the visible renderer's template by an instance.
 */
#include "sdk/markrecog/HandBrush.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/hand/HandData.h"
#include "sdk/hand/VantrixHandManager.h"

namespace Vantrix::V0::MarkRecog {

using Hand::HandStatus;
using Hand::PoseIndex;

void HandBrush::DeclareFields(Engine::FieldList<HandBrush>& f) {
    f.Field("rendererForRecognition", &HandBrush::rendererForRecognition)
        .Field("markRenderer", &HandBrush::markRenderer)
        .Field("stopPose1", &HandBrush::stopPose1)
        .Field("stopPose2", &HandBrush::stopPose2)
        .Field("startPose1", &HandBrush::startPose1)
        .Field("startPose2", &HandBrush::startPose2)
        .Field("drawmarkParentTransform", &HandBrush::drawmarkParentTransform)
        .Field("autoRotation", &HandBrush::autoRotation)
        .Field("significantMotion", &HandBrush::significantMotion);
}

void HandBrush::Start() {
    // Comes first because the instance below is created under this parent.
    if (!drawmarkParentTransform) drawmarkParentTransform = &transform();
    if (rendererForRecognition) markRendererForRecog = rendererForRecognition->GetComponent<IMarkRenderer>();
    // From here on markRenderer refers to the instance, which is what SetRenderer later destroys,
    // and not to the template.
    if (markRenderer) markRenderer = Engine::Object::Instantiate(markRenderer.get(), drawmarkParentTransform.get());
}

void HandBrush::OnEnable() {
    VantrixManager::OnDeviceOrientationUpdated.Add({this, &HandBrush::OnDeviceOrientationChanged});
    // Catches up with a device rotation that happened while the brush was disabled and not
    // subscribed.
    UpdateRotation();
    Hand::VantrixHandManager::OnFrameArrived.Add({this, &HandBrush::HandFrameArrived});
}

void HandBrush::OnDisable() {
    VantrixManager::OnDeviceOrientationUpdated.Remove({this, &HandBrush::OnDeviceOrientationChanged});
    Hand::VantrixHandManager::OnFrameArrived.Remove({this, &HandBrush::HandFrameArrived});
}

void HandBrush::OnDeviceOrientationChanged(std::int32_t, std::int32_t) { UpdateRotation(); }

void HandBrush::UpdateRotation() {
    // With autoRotation off, imageRotation stays as it was set and still turns the drawn points.
    if (!autoRotation) return;
    if (VantrixManager* core = VantrixManager::Instance()) imageRotation = core->GetDeviceOrientation();
}

void HandBrush::HandFrameArrived(Hand::VantrixHandManager* sender) {
    // Only the hand manager raises this event; its newest data is readable from any thread.
    if (sender == nullptr) return;
    if (std::shared_ptr<const Hand::HandData> data = sender->GetHandData()) Receive(data->Data());
}

void HandBrush::Receive(std::shared_ptr<const Hand::RecognizeResultProperty> data) {
    if (!data) return;
    auto frame = std::make_shared<Frame>();
    // The poses are extracted before the record is moved into the frame, after which data is
    // empty. The frame is complete before it is stored, so a reader never sees poses of one record
    // with points of another.
    Hand::HandData::GetPoseIndex(data.get(), frame->left, frame->right);
    frame->data = std::move(data);
    frame_.store(std::move(frame));
}

std::shared_ptr<const Hand::RecognizeResultProperty> HandBrush::handData() const {
    auto frame = frame_.load();
    return frame ? frame->data : nullptr;
}

void HandBrush::Update() {
    // One published frame for the whole step: status, poses and points of the same record.
    current_ = frame_.load();
    const std::shared_ptr<const Frame> frame = current_;
    if (!drawEnabled_ || !frame || !frame->data) return;
    poseLeft = frame->left;
    poseRight = frame->right;
    const HandStatus status = frame->data->handStatus;
    PoseIndex pose;
    // The left hand's pose counts only when it is the sole hand; with both hands in view the right
    // one controls the brush.
    if (status == HandStatus::LeftHand) {
        pose = poseLeft;
        idleTime = 0;
    } else {
        pose = poseRight;
        // Both hands reported but neither with a pose counts as no usable hand, just like an empty
        // view.
        const bool noUsableHand = status == HandStatus::NoHand || status == HandStatus::Tip ||
                                  status == HandStatus::UnknownHand ||
                                  (status == HandStatus::BothHands && poseLeft == PoseIndex::None &&
                                   poseRight == PoseIndex::None);
        if (noUsableHand) {
            // A short loss of the hand does not end the stroke: at 0.125 s per frame, the 16th
            // such frame in a row reaches 2 s and stops it.
            idleTime += Engine::Time::deltaTime();
            if (idleTime >= kIdleStopSeconds && isDrawing) StopDrawing();
        } else {
            idleTime = 0;
        }
    }
    // Runs before the drawing step, so a stop pose pauses the stroke without adding a point from
    // the same frame.
    CheckForStartOrStopPose(pose);
    if (isDrawing && !isPaused) {
        confirmTime = 0;
        UpdateDrawing(status);
    }
}

void HandBrush::CheckForStartOrStopPose(PoseIndex handPose) {
    // At 0.125 s per frame, four frames bring confirmTime to 0.5 and the fifth stops the stroke. A
    // pose that is neither start nor stop changes nothing, so a paused stroke stays paused with
    // its confirmTime kept. If one pose is set for both roles, stop wins.
    if (handPose == stopPose1 || handPose == stopPose2) {
        if (confirmTime < kConfirmSeconds) {
            isPaused = true;
            confirmTime += Engine::Time::deltaTime();
        } else {
            StopDrawing();
        }
    } else if (handPose == startPose1 || handPose == startPose2) {
        // Cleared here because StartDrawing returns early for a stroke already running; this is
        // how a start pose resumes a paused one.
        isPaused = false;
        StartDrawing();
    }
}

IMarkRenderer* HandBrush::Visible() const {
    // Looked up on each use, since SetRenderer can replace the instance at any time.
    return markRenderer ? markRenderer->GetComponent<IMarkRenderer>() : nullptr;
}

void HandBrush::StartDrawing() {
    if (isDrawing) return;
    confirmTime = 0;
    isPaused = false;
    if (markRendererForRecog) markRendererForRecog->StartDrawing();
    if (IMarkRenderer* r = Visible()) r->StartDrawing();
    // Set before the event, so a handler sees the stroke as running and a nested StartDrawing does
    // nothing.
    isDrawing = true;
    DrawStarted();
}

void HandBrush::StopDrawing() {
    if (!isDrawing) return;
    // Cleared first, so a handler that calls StopDrawing again returns at once.
    isDrawing = false;
    Stop(markRendererForRecog);
    Stop(Visible());
    DrawStopped();
}

void HandBrush::UpdateDrawing(HandStatus lrHand) {
    // The fallback serves a direct call made before the first Update.
    const std::shared_ptr<const Frame> frame = current_ ? current_ : frame_.load();
    if (!frame || !frame->data) return;
    const auto& points = lrHand == HandStatus::LeftHand ? frame->data->featurePointsLeft : frame->data->featurePointsRight;
    constexpr auto kTip = static_cast<std::size_t>(Hand::HandPointIndex::IndexTip);
    constexpr auto kJoint = static_cast<std::size_t>(Hand::HandPointIndex::IndexJoint);
    if (!points || points->size() <= kJoint) return;
    // Draws only while the fingertip lies farther along z than its joint: a tip at 0.45 with the
    // joint at 0.42 draws, a tip at 0.40 does not.
    if ((*points)[kTip].z > (*points)[kJoint].z) DrawNewPoint((*points)[kTip]);
}

void HandBrush::DrawNewPoint(const Engine::Vector3& p) {
    // Compared with the last accepted point, so slow motion adds up: at the default 0.01, steps of
    // 0.004 in a line give a point on the third step, at 0.012. The distance is taken before the
    // transform, so the brush's scale does not affect it.
    if (Engine::Vector3::Distance(p, lastpoint) <= significantMotion) return;
    lastpoint = p;
    const Engine::Vector3 turned = Engine::Quaternion::Euler(0, 0, static_cast<float>(imageRotation)) * p;
    // TransformVector applies rotation and scale but no translation, so the position is added
    // separately.
    const Engine::Vector3 world = transform().TransformVector(turned) + transform().position();
    if (markRendererForRecog) markRendererForRecog->UpdateDrawing(world);
    if (IMarkRenderer* r = Visible()) r->UpdateDrawing(world);
    DrawPointAdded(world);
}

void HandBrush::SetRenderer(Engine::GameObject* renderer) {
    if (markRenderer) Engine::Object::Destroy(markRenderer.get());
    // A null renderer leaves no visible stroke, while the recognition renderer and the events
    // carry on.
    markRenderer = renderer ? Engine::Object::Instantiate(renderer, drawmarkParentTransform.get()) : nullptr;
}

}  // namespace Vantrix::V0::MarkRecog
