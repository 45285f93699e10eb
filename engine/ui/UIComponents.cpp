/*
 * Binds the UI component classes to full type names in the component registry and hands the scene
 * renderer the two functions that draw canvases. The names let templates create components from
 * text, and the hooks then draw the canvases built that way. It is one straight run of calls that
 * keeps no state of its own.
 */
#include "engine/ui/UIComponents.h"

#include "engine/render/SceneRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRenderer.h"

namespace Engine {

// There is no already-done check here: a second call repeats the calls below with the same
// arguments, as the UI tests do in each SetUp.
void RegisterUIComponents() {
    ComponentRegistry::Register<RectTransform>("Engine::RectTransform");
    ComponentRegistry::Register<Canvas>("Engine::Canvas");
    ComponentRegistry::Register<CanvasGroup>("Engine::CanvasGroup");
    ComponentRegistry::Register<CanvasScaler>("Engine::CanvasScaler");
    ComponentRegistry::Register<RawImage>("Engine::RawImage");
    // This class sits in the nested UI namespace, and its registered name carries that part too.
    ComponentRegistry::Register<UI::Image>("Engine::UI::Image");
    ComponentRegistry::Register<Text>("Engine::Text");
    ComponentRegistry::Register<Button>("Engine::Button");
    ComponentRegistry::Register<Toggle>("Engine::Toggle");
    ComponentRegistry::Register<Slider>("Engine::Slider");
    ComponentRegistry::Register<Dropdown>("Engine::Dropdown");
    ComponentRegistry::Register<InputField>("Engine::InputField");
    ComponentRegistry::Register<ScrollRect>("Engine::ScrollRect");
    ComponentRegistry::Register<RectMask2D>("Engine::RectMask2D");
    ComponentRegistry::Register<HorizontalLayoutGroup>("Engine::HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("Engine::VerticalLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("Engine::LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("Engine::ContentSizeFitter");
    ComponentRegistry::Register<EventSystem>("Engine::EventSystem");
    ComponentRegistry::Register<EventTrigger>("Engine::EventTrigger");
    // Both are static member functions, so no UIRenderer object has to exist for the hooks to
    // work.
    SceneRenderer::SetCanvasHooks(&UIRenderer::DrawForCamera, &UIRenderer::DrawOverlays);
}

}  // namespace Engine
