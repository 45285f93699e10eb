#include "engine/ui/RawImage.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::shared_ptr<Texture> RawImage::mainTexture() const {
    return texture ? texture : Texture2D::whiteTexture();
}

void RawImage::PopulateMesh(Mesh& mesh, const Rect& r) const {
    Graphic::PopulateMesh(mesh, r);
    const Vector2 uv[] = {{uvRect.xMin(), uvRect.yMin()},
                          {uvRect.xMax(), uvRect.yMin()},
                          {uvRect.xMin(), uvRect.yMax()},
                          {uvRect.xMax(), uvRect.yMax()}};
    mesh.SetUVs(0, uv);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // The size delta adds to the anchors' span, so move it by what the size lacks.
    const Rect r = rt->rect();
    rt->sizeDelta += Vector2(texture->width() * uvRect.width - r.width,
                             texture->height() * uvRect.height - r.height);
}

}  // namespace Engine
