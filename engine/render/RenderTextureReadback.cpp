/*
 * Copies a render texture into a new Texture2D of equal size; ReadPixels takes its source from the
 * active texture, hence the scope object around it.
 */
#include "engine/render/RenderTextureReadback.h"

namespace Engine {

std::shared_ptr<Texture2D> RenderTextureReadback::Read(RenderTexture& picture, TextureFormat format) {
    ActiveRenderTextureScope active(&picture);
    auto out = std::make_shared<Texture2D>(picture.width(), picture.height(), format, false);
    out->ReadPixels(Rect(0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())), 0, 0);
    out->Apply();
    return out;
}

}  // namespace Engine
