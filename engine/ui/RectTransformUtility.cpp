/*
 * Maps points between screen pixels and an element's own space through one element-to-screen
 * matrix, used as it is for local to screen and inverted for screen to local. Without a
 * screen-space canvas there is no matrix, and the calls return false or hand the point back
 * unchanged.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

bool ToScreenMatrix(const RectTransform& rt, Matrix4x4& m) {
    const Canvas* c = rt.GetComponentInParent<Canvas>(true);
    if (!c) return false;
    Canvas* root = const_cast<Canvas*>(c)->rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return false;
    const float k = root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
    const Vector2 s = root->size();
    // Applied right to left: element to centred canvas units, then to pixels, then shifted to a
    // bottom-left origin. With s = 800 x 600 and k = 2, canvas point (0, 0) lands on pixel (800,
    // 600).
    m = Matrix4x4::Translate({s.x * k * 0.5f, s.y * k * 0.5f, 0}) * Matrix4x4::Scale({k, k, k}) *
        rt.ToCanvasMatrix();
    return true;
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocal(const RectTransform& rt, Vector2 screen,
                                              Vector2& local) {
    Matrix4x4 m;
    if (!ToScreenMatrix(rt, m)) return false;
    const Vector3 p = m.inverse().MultiplyPoint3x4({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen) {
    Vector2 p;
    return ScreenPointToLocal(rt, screen, p) && rt.rect().Contains(p);
}

Vector2 RectTransformUtility::LocalToScreenPoint(const RectTransform& rt, Vector2 local) {
    Matrix4x4 m;
    if (!ToScreenMatrix(rt, m)) return local;
    const Vector3 p = m.MultiplyPoint3x4({local.x, local.y, 0});
    return {p.x, p.y};
}

}  // namespace Engine
