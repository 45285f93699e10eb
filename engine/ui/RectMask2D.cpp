/*
 * Limits graphics to the masks above them, both for drawing and for hit tests. ClipRectFor
 * intersects the masks into one rectangle in the graphic's own space, the space ClipQuads expects
 * its clip in. PassesMasks tests a screen point against the same set of masks, which ForMasks
 * collects.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// Starts at the parent, so a mask on the graphic's own object does not clip that graphic.
template <class F>
void ForMasks(const Graphic& g, F&& f) {
    for (const Transform* t = g.transform().parent(); t; t = t->parent())
        for (RectMask2D* m : t->gameObject().GetComponents<RectMask2D>())
            if (m->isActiveAndEnabled())
                if (auto* rt = t->gameObject().GetComponent<RectTransform>()) f(*rt);
}

}  // namespace

bool RectMask2D::ClipRectFor(const Graphic& g, Rect& clip) {
    RectTransform* own = g.rectTransform();
    if (!own) return false;
    bool any = false;
    const Matrix4x4 toLocal = own->ToCanvasMatrix().inverse();
    // Bounds so wide that the first mask replaces them; each further mask can only narrow them.
    float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
    ForMasks(g, [&](const RectTransform& m) {
        Vector3 c[4];
        m.GetCanvasCorners(c);
        // Takes the box around the mask's four corners, so a mask turned against the graphic clips
        // to that larger box.
        float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
        for (const Vector3& v : c) {
            const Vector3 p = toLocal.MultiplyPoint3x4(v);
            mx0 = std::min(mx0, p.x), my0 = std::min(my0, p.y);
            mx1 = std::max(mx1, p.x), my1 = std::max(my1, p.y);
        }
        x0 = std::max(x0, mx0), y0 = std::max(y0, my0);
        x1 = std::min(x1, mx1), y1 = std::min(y1, my1);
        any = true;
    });
    // Masks that do not overlap leave x1 below x0; this makes the clip empty rather than negative,
    // as std::clamp in ClipQuads needs low <= high. Without a mask `clip` stays untouched.
    if (any) clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return any;
}

void RectMask2D::ClipQuads(Mesh& mesh, const Rect& clip) {
    std::vector<Vector3> v = mesh.vertices();
    std::vector<Vector2> uv = mesh.uv();
    if (v.size() % 4 != 0 || uv.size() != v.size()) return;
    for (std::size_t q = 0; q < v.size(); q += 4) {
        Vector3* p = &v[q];
        Vector2* t = &uv[q];
        // Axis-aligned quads only: v0 bottom-left, v1 bottom-right, v2 top-left, v3 top-right.
        if (p[0].x != p[2].x || p[1].x != p[3].x || p[0].y != p[1].y || p[2].y != p[3].y) continue;
        const float ax = p[0].x, bx = p[1].x, ay = p[0].y, by = p[2].y;
        // Also keeps the divisions in lerpU and lerpV away from zero.
        if (bx <= ax || by <= ay) continue;
        // A quad outside the clip collapses to no area but keeps its vertices, so the mesh's
        // indices still fit. For a quad from x 0 to 100 with u 0 to 1, a clip starting at 25 moves
        // the left edge to 25 and its u to 0.25.
        const float nx0 = std::clamp(ax, clip.xMin(), clip.xMax());
        const float nx1 = std::clamp(bx, clip.xMin(), clip.xMax());
        const float ny0 = std::clamp(ay, clip.yMin(), clip.yMax());
        const float ny1 = std::clamp(by, clip.yMin(), clip.yMax());
        auto lerpU = [&](float x, float lo, float hi) { return lo + (hi - lo) * (x - ax) / (bx - ax); };
        auto lerpV = [&](float y, float lo, float hi) { return lo + (hi - lo) * (y - ay) / (by - ay); };
        const float u0 = t[0].x, u1 = t[1].x, v0 = t[0].y, v1 = t[2].y;
        const float nu0 = lerpU(nx0, u0, u1), nu1 = lerpU(nx1, u0, u1);
        const float nv0 = lerpV(ny0, v0, v1), nv1 = lerpV(ny1, v0, v1);
        p[0] = {nx0, ny0, p[0].z}, p[1] = {nx1, ny0, p[1].z};
        p[2] = {nx0, ny1, p[2].z}, p[3] = {nx1, ny1, p[3].z};
        t[0] = {nu0, nv0}, t[1] = {nu1, nv0}, t[2] = {nu0, nv1}, t[3] = {nu1, nv1};
    }
    mesh.SetVertices(v);
    mesh.SetUVs(0, uv);
}

// Tests each mask in that mask's own space. A point that cannot be converted counts as outside;
// with no masks the result is true.
bool RectMask2D::PassesMasks(const Graphic& g, Vector2 screen) {
    bool inside = true;
    ForMasks(g, [&](const RectTransform& m) {
        Vector2 p;
        if (!RectTransformUtility::ScreenPointToLocal(m, screen, p) || !m.rect().Contains(p))
            inside = false;
    });
    return inside;
}

}  // namespace Engine
