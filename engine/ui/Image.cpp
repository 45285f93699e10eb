/*
 * Draws a sprite as one quad, fitting the rectangle to the sprite's aspect first and then cutting
 * it for a partial fill. The rectangle and its UVs are worked out side by side, and the base class
 * builds the quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

std::shared_ptr<Texture2D> Image::Placeholder() {
    static const std::shared_ptr<Texture2D> t = [] {
        auto tex = std::make_shared<Texture2D>(2, 2);
        tex->name("Missing Sprite");
        tex->filterMode(FilterMode::Point);
        tex->SetPixel(0, 0, Color::magenta());
        tex->SetPixel(1, 1, Color::magenta());
        tex->SetPixel(1, 0, Color::black());
        tex->SetPixel(0, 1, Color::black());
        tex->Apply();
        return tex;
    }();
    return t;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    if (!sprite) return Texture2D::whiteTexture();
    // A sprite whose texture is absent shows the checker, while no sprite at all gives a plain
    // coloured quad.
    if (!sprite->texture()) return Placeholder();
    return sprite->texture();
}

void Image::PopulateMesh(Mesh& mesh, const Rect& rect) const {
    Rect r = rect;
    Rect uv = sprite && sprite->texture() ? sprite->uvRect() : Rect(0, 0, 1, 1);
    // Repeats the checker once per 8 units, so a 64 x 32 rectangle gets UVs up to 8 x 4.
    if (sprite && !sprite->texture()) uv = Rect(0, 0, std::max(1.0f, r.width / 8), std::max(1.0f, r.height / 8));
    if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        // A 100 x 50 sprite has aspect 2; in a 300 x 100 rectangle it becomes 200 wide, moved in
        // by 50.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        } else {
            const float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        }
    }
    if (type == Type::Filled) {
        // Position and UV shrink by the same fraction, so the picture is cut off, not squeezed. At
        // 0.25 with origin 1, a 200 wide image keeps its right 50 and the last quarter of its UVs.
        const float t = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * t, u = uv.width * t;
            if (fillOrigin == 1) {
                r = Rect(r.xMax() - w, r.y, w, r.height);
                uv = Rect(uv.xMax() - u, uv.y, u, uv.height);
            } else {
                r.width = w;
                uv.width = u;
            }
        } else {
            const float h = r.height * t, v = uv.height * t;
            if (fillOrigin == 1) {
                r = Rect(r.x, r.yMax() - h, r.width, h);
                uv = Rect(uv.x, uv.yMax() - v, uv.width, v);
            } else {
                r.height = h;
                uv.height = v;
            }
        }
    }
    // Must come before SetUVs, because the base writes full 0..1 UVs that are then replaced.
    Graphic::PopulateMesh(mesh, r);
    const Vector2 uvs[] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()},
                           {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}};
    mesh.SetUVs(0, uvs);
}

Vector2 Image::preferredSize() const {
    if (!sprite) return {};
    return sprite->rect().size();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const Rect r = rt->rect();
    // Adding the difference works for stretched anchors too: with sizeDelta 100, a rect 160 wide
    // and a sprite of 64, sizeDelta becomes 4 and the rect 64.
    rt->sizeDelta += sprite->rect().size() - r.size();
}

}  // namespace Engine::UI
