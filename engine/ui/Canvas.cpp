/*
 * Works out where a canvas sits, how large it is and which canvases are roots. Enabled canvases
 * register in a static list that rootCanvases filters and sorts. size and canvasToWorldMatrix both
 * branch on the render mode and on renderCamera, so they agree on when a camera canvas falls back
 * to the overlay layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

EnabledList<Canvas>& Enabled() {
    static EnabledList<Canvas> list;
    return list;
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { enableOrder_ = Enabled().Add(this); }
void Canvas::OnDisable() { Enabled().Remove(this); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent so the canvas does not find itself.
    Transform* p = transform().parent();
    return p == nullptr || p->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Keeps overwriting the result on the way up, so the topmost canvas wins; with none above, it
    // is this one.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

Camera* Canvas::renderCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* c = worldCamera.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

Vector2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* rt = GetComponent<RectTransform>();
        return rt ? Vector2(rt->sizeDelta) : Vector2(100, 100);
    }
    // A factor of 0 or less counts as 1, which avoids dividing by zero. A 1080 x 1920 screen at
    // factor 2 is 540 x 960 units.
    const float k = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (Camera* c = renderCamera()) {
        Rect r = c->pixelRect();
        return {r.width / k, r.height / k};
    }
    return {Screen::width() / k, Screen::height() / k};
}

Matrix4x4 Canvas::canvasToWorldMatrix() const {
    if (renderMode == RenderMode::WorldSpace) return transform().localToWorldMatrix();
    if (Camera* c = renderCamera()) {
        const Vector2 s = size();
        // The view's height at the plane, from the projection in use (explicit ones too).
        const Matrix4x4 p = c->projectionMatrix();
        const bool ortho = p.m32 == 0.0f;
        const float m11 = p.m11 != 0.0f ? p.m11 : 1.0f;
        // A perspective view grows with distance, an orthographic one does not. With m11 = 1 and
        // the plane 100 away, perspective shows a height of 200, so a canvas 1000 units high gets
        // 0.2 world units per unit.
        const float visible = ortho ? 2.0f / m11 : 2.0f * planeDistance / m11;
        const float unit = s.y > 0.0f ? visible / s.y : 1.0f;
        return c->transform().localToWorldMatrix() *
               Matrix4x4::Translate({0, 0, planeDistance}) *
               Matrix4x4::Scale({unit, unit, unit});
    }
    const float k = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // The canvas origin is the screen centre: on 1080 x 1920 at factor 2, the point (100, 0) lands
    // on pixel (740, 960).
    return Matrix4x4::Translate({Screen::width() * 0.5f, Screen::height() * 0.5f, 0}) *
           Matrix4x4::Scale({k, k, k});
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled().items())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

}  // namespace Engine
