#pragma once

#include <cstdint>
#include <memory>

#include "app/sdkfacade/IHandDraw.h"
#include "app/sdkfacade/MarkResult.h"
#include "app/shell/SingleClass.h"
#include "engine/lines/TrailRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace KvApp::SDK {

class SDKManager;

// Draws a line in the air with the index fingertip while the hand holds a pen pose (Shot or
// Pistol) and the facade's drawing switch (SDKManager::IsDrawing) is on: the trail follows the
// fingertip at local depth 0.3, its particles with it. The line camera renders the trail into
// its render texture; CheckResult reads that picture back and has the mark recognised. The
// line is cleared while drawing is off and after 61 frames in a row without a hand. Main
// thread.
class HandDraw : public SingleClass<HandDraw>, public IHandDraw {
public:
    static constexpr float kMinMove = 0.01f;      // of the fingertip in x or y
    static constexpr float kTrailDepth = 0.3f;    // local z of the trail and the particles
    static constexpr int kClearAfterFrames = 61;  // without a hand

    Engine::Ref<Engine::Camera> LineCamera;
    std::shared_ptr<Engine::RenderTexture> lineTexture;  // kept; the line camera's target is read
    Engine::Ref<Engine::ParticleSystem> particle;
    Engine::Ref<Engine::TrailRenderer> tipEffect;
    Engine::Ref<Engine::Text> log;
    Engine::Ref<Engine::RawImage> img;

    static void DeclareFields(Engine::FieldList<HandDraw>& f);

    Engine::Ref<SDKManager> sdkManager;
    float lastTipX = 0.0f, lastTipY = 0.0f;
    std::int32_t noHandFrames = 0;

    void ClearLine() override;
    void SetDrawLine(std::shared_ptr<Engine::Material> material) override;
    void SetLineWidth(float width) override;
    // The mark of the line camera's picture (SDKManager::CurMark).
    MarkResult CheckResult() override;
    void CheckResultButton() { (void)CheckResult(); }
    // The recognition of a given picture.
    void CheckResult(const std::shared_ptr<Engine::Texture2D>& texture);

protected:
    void Start() override;
    void Update() override;

private:
    MarkResult Recognise(const std::shared_ptr<Engine::Texture2D>& texture);
    void Follow(Engine::Transform& node, const Engine::Vector3& tip);
};

}  // namespace KvApp::SDK
