#include "engine/ui/UIComponents.h"

#include "engine/render/SceneRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace Engine {

void RegisterUIComponents() {
    ComponentRegistry::Register<RectTransform>("Engine::RectTransform");
    ComponentRegistry::Register<Canvas>("Engine::Canvas");
    ComponentRegistry::Register<RawImage>("Engine::RawImage");
    SceneRenderer::SetCanvasHooks(&UIRenderer::DrawForCamera, &UIRenderer::DrawOverlays);
}

}  // namespace Engine
