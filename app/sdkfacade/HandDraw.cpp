/*
 * Moves a trail and its particles with the index fingertip while drawing is on and the hand holds
 * a pen pose, and has the drawn picture recognised on request. Update decides each frame between
 * following, keeping and clearing the line. Both CheckResult overloads end in Recognise, which
 * asks SDKManager for the mark and shows the outcome in the optional text and image.
 */
#include "app/sdkfacade/HandDraw.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/sdkfacade/SDKManager.h"
#include "engine/render/RenderTextureReadback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "sdk/markrecog/MarkRecogTypes.h"

namespace KvApp::SDK {

using Vantrix::V0::Hand::HandStatus;
using Vantrix::V0::Hand::PoseIndex;

void HandDraw::DeclareFields(Engine::FieldList<HandDraw>& f) {
    f.Field("LineCamera", &HandDraw::LineCamera)
        .Field("lineTexture", &HandDraw::lineTexture)
        .Field("particle", &HandDraw::particle)
        .Field("tipEffect", &HandDraw::tipEffect)
        .Field("log", &HandDraw::log)
        .Field("img", &HandDraw::img);
}

void HandDraw::Start() { sdkManager = SingleClass<SDKManager>::Instance(); }

// The world position is set first and the local one read back, so x and y follow the tip under
// whatever parent the node has, while the depth is fixed relative to that parent.
void HandDraw::Follow(Engine::Transform& node, const Engine::Vector3& tip) {
    node.position(tip);
    Engine::Vector3 local = node.localPosition();
    local.z = kTrailDepth;
    node.localPosition(local);
}

void HandDraw::Update() {
    // Start may have run before the manager existed, so the lookup is repeated until it succeeds.
    if (!sdkManager) sdkManager = SingleClass<SDKManager>::Instance();
    SDKManager* sdk = sdkManager.get();
    if (!sdk) return;
    if (!sdk->IsDrawing()) {
        ClearLine();
        return;
    }
    // The pose first: the tip then comes from the hand whose status the pose call just read.
    const PoseIndex pose = sdk->CurPose();
    if (pose == PoseIndex::Shot || pose == PoseIndex::Pistol) {
        if (tipEffect && !tipEffect->gameObject().activeSelf()) tipEffect->gameObject().SetActive(true);
        if (particle && !particle->isPlaying()) particle->Play();
        const Engine::Vector3 tip = sdk->HandTipPos();
        // Compared with the last tip that was followed, not with the last frame, so slow movement
        // adds up until it passes the limit: from y 0.100, a tip at 0.105 is ignored and one at
        // 0.111 is followed. The return comes after the activation above, so a still hand shows
        // its trail too.
        if (std::abs(tip.x - lastTipX) < kMinMove && std::abs(tip.y - lastTipY) < kMinMove) return;
        lastTipX = tip.x;
        lastTipY = tip.y;
        if (tipEffect) Follow(tipEffect->transform(), tip);
        if (particle) Follow(particle->transform(), tip);
        return;
    }
    // A hand in another pose keeps the line and restarts the count, so only frames without a hand
    // lead to clearing.
    if (sdk->CurHandStatus() != HandStatus::NoHand) {
        noHandFrames = 0;
        return;
    }
    if (++noHandFrames >= kClearAfterFrames) ClearLine();
}

void HandDraw::ClearLine() {
    if (tipEffect) {
        if (tipEffect->gameObject().activeSelf()) tipEffect->gameObject().SetActive(false);
        tipEffect->Clear();
    }
    if (particle) particle->Clear();
}

void HandDraw::SetDrawLine(std::shared_ptr<Engine::Material> material) {
    if (tipEffect) tipEffect->sharedMaterial(std::move(material));
}

void HandDraw::SetLineWidth(float width) {
    if (!tipEffect) return;
    tipEffect->startWidth = width;
    tipEffect->endWidth = width;
}

MarkResult HandDraw::CheckResult() {
    // Without a camera or a target there is no picture, and the caller gets a default MarkResult;
    // the log and the image keep their last content.
    if (!LineCamera || !LineCamera->targetTexture) return {};
    // The line camera's picture, read back whole; the texture is this call's (the image shows
    // the last one), the previously active target is put back.
    return Recognise(Engine::RenderTextureReadback::Read(*LineCamera->targetTexture, Engine::TextureFormat::ARGB32));
}

void HandDraw::CheckResult(const std::shared_ptr<Engine::Texture2D>& texture) { (void)Recognise(texture); }

MarkResult HandDraw::Recognise(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!sdkManager) sdkManager = SingleClass<SDKManager>::Instance();
    // Without a manager the default result is still logged and the picture still shown.
    const MarkResult result = sdkManager ? sdkManager->GetMarkResult(texture) : MarkResult{};
    if (log) {
        char score[32];
        std::snprintf(score, sizeof score, "%g", static_cast<double>(result.score));
        log->text = "DrawType:" +
                    std::string(Vantrix::V0::MarkRecog::MarkName(result.mark)) +
                    "\r\nDrawSource:" + score;
    }
    if (img) img->texture = texture;
    return result;
}

}  // namespace KvApp::SDK
