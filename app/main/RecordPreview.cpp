/*
 * Reassigns the panel's current texture every frame, so a texture the panel replaces is picked up
 * too.
 */
#include "app/main/RecordPreview.h"

#include "app/shell/RecordView.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace KvApp {

void RecordPreview::LateUpdate() {
    auto* image = GetComponent<Engine::RawImage>();
    auto* panel = Common::RecordView::Inst();
    if (image && panel) image->texture = panel->renderTexture();
}

}  // namespace KvApp
