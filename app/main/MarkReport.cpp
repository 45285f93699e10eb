/*
 * Hooks two handlers to the brush's stroke events and lets them swap the texture of the RawImage
 * on the same object. Start subscribes and OnDestroy unsubscribes with the same object and method
 * pairs. When a stroke ends, one request carries the picture to the recognition manager and the
 * levels back, and exactly one console line comes out, whichever way it goes.
 */
#include "app/main/MarkReport.h"

#include <cstdio>
#include <string>

#include "engine/core/Console.h"
#include "engine/render/RenderTextureReadback.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "sdk/markrecog/MarkRecogTypes.h"
#include "sdk/markrecog/VantrixMarkRecogManager.h"

namespace KvApp {

using namespace Vantrix::V0::MarkRecog;

void MarkReport::Start() {
    // Called directly so the live picture is up before the first stroke, and before the brush
    // test, so it also works with no brush set.
    Started();
    if (!brush) return;
    brush->DrawStarted.Add({this, &MarkReport::Started});
    brush->DrawStopped.Add({this, &MarkReport::Stopped});
}

void MarkReport::OnDestroy() {
    if (!brush) return;
    brush->DrawStarted.Remove({this, &MarkReport::Started});
    brush->DrawStopped.Remove({this, &MarkReport::Stopped});
}

void MarkReport::Started() {
    if (markCamera && markCamera->targetTexture)
        if (auto* image = gameObject().GetComponent<Engine::RawImage>()) image->texture = markCamera->targetTexture;
}

void MarkReport::Stopped() {
    char now[32];
    std::snprintf(now, sizeof now, "t=%.2fs", Engine::Time::timeAsDouble());
    VantrixMarkRecogManager* manager = VantrixMarkRecogManager::Instance();
    // Everything dereferenced below is tested here, so a scene without recognition still gets its
    // line.
    if (!manager || !manager->runtime || !markCamera || !markCamera->targetTexture) {
        Engine::Console::Log(std::string("[MarkReport] ") + now + " stroke ended; no mark recognition");
        return;
    }
    // The mark camera's last picture, read back as the app's hand drawing reads its line camera.
    auto request = std::make_shared<ResultProperty>();
    request->image = Engine::RenderTextureReadback::Read(*markCamera->targetTexture, Engine::TextureFormat::ARGB32);
    // The levels are tested right after this call, with no wait in between.
    manager->GetProperty(request);
    // Until the next stroke the corner shows the picture recognised, turned as recognition saw it.
    if (auto* image = gameObject().GetComponent<Engine::RawImage>()) image->texture = request->image;
    if (!request->levels || request->levels->empty()) {
        Engine::Console::Log(std::string("[MarkReport] ") + now + " stroke ended; nothing drawn");
        return;
    }
    // One index serves twice: it picks the score from the levels and, through MarkOfIndex, the
    // name. An empty list has no best entry and has already returned.
    const int best = manager->runtime->getMaxResultFromLevels(*request->levels);
    char score[32];
    std::snprintf(score, sizeof score, "%.3f", (*request->levels)[static_cast<std::size_t>(best)]);
    Engine::Console::Log(std::string("[MarkReport] ") + now + " mark " + std::string(MarkName(MarkOfIndex(best))) +
                         ", score " + score);
}

}  // namespace KvApp
