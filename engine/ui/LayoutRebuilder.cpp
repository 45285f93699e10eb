/*
 * Measures what UI elements ask for and writes the anchors, sizes and positions that follow from
 * it. Run goes over one list of RectTransforms twice: backwards for the content size fitters, then
 * forwards for the layout groups. Both steps rest on PreferredSize, which recurses through nested
 * groups. Results go straight into the RectTransforms, so each step reads what the earlier ones
 * wrote.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Axis 0 is x and 1 is y, which lets the same code lay out rows and columns.
float Axis(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }

bool Ignored(const RectTransform& rt) {
    const LayoutElement* le = rt.GetComponent<LayoutElement>();
    return le && le->isActiveAndEnabled() && le->ignoreLayout;
}

// Used for both measuring and placing, so a group reserves room for exactly the children it
// places. Sibling order is the order along the row or column.
std::vector<RectTransform*> LayoutChildren(const RectTransform& rt) {
    std::vector<RectTransform*> out;
    Transform& t = rt.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        if (!c->gameObject().activeInHierarchy()) continue;
        auto* crt = c->GetComponent<RectTransform>();
        if (crt && !Ignored(*crt)) out.push_back(crt);
    }
    return out;
}

LayoutGroup* GroupOf(const RectTransform& rt) {
    auto* g = rt.GetComponent<LayoutGroup>();
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

// Sizes the children first, then positions them. In a row 200 wide without padding, spacing 10,
// two controlled children preferring 50 give total 110 and slack 90; with force expand each grows
// by 45 to 95, and 95 + 10 + 95 fills the 200.
void Place(LayoutGroup& g, RectTransform& rt) {
    const auto children = LayoutChildren(rt);
    if (children.empty()) return;
    const int main = g.vertical() ? 1 : 0, cross = 1 - main;
    const Rect r = rt.rect();
    const Vector2 avail(r.width - g.padding.left - g.padding.right,
                        r.height - g.padding.top - g.padding.bottom);
    const bool controlMain = main == 0 ? g.childControlWidth : g.childControlHeight;
    const bool controlCross = cross == 0 ? g.childControlWidth : g.childControlHeight;
    const bool expandMain = main == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    const bool expandCross = cross == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        const Vector2 pref = LayoutRebuilder::PreferredSize(*c);
        const Vector2 cur = c->rect().size();
        Vector2 s;
        SetAxis(s, main, controlMain ? Axis(pref, main) : Axis(cur, main));
        SetAxis(s, cross, controlCross ? (expandCross ? Axis(avail, cross) : Axis(pref, cross))
                                       : Axis(cur, cross));
        sizes.push_back(s);
        total += Axis(s, main);
    }
    const float n = static_cast<float>(children.size());
    total += g.spacing * (n - 1);
    float slack = Axis(avail, main) - total;
    // Only controlled sizes may grow, and they never shrink here: with negative slack the children
    // keep their sizes and overflow.
    if (controlMain && expandMain && slack > 0) {
        for (Vector2& s : sizes) SetAxis(s, main, Axis(s, main) + slack / n);
        slack = 0;
    }
    // Relies on TextAnchor counting left, centre, right within upper, middle, lower. Value 5 gives
    // column 2 and row 1, so factors 1 across and 0.5 down.
    const int col = static_cast<int>(g.childAlignment) % 3, row = static_cast<int>(g.childAlignment) / 3;
    const float alignMain = (main == 0 ? col : row) * 0.5f;
    const float alignCross = (cross == 0 ? col : row) * 0.5f;
    // Slack is clamped so that overflowing children start at the padding edge instead of before
    // it. The cross offset below is not clamped: a centred child that is too large sticks out
    // equally on both sides.
    float pos = std::max(0.0f, slack) * alignMain;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        const Vector2 s = sizes[i];
        const float crossOffset = (Axis(avail, cross) - Axis(s, cross)) * alignCross;
        // Offsets from the top-left corner inside the padding, x right and y down.
        const float x = g.padding.left + (main == 0 ? pos : crossOffset);
        const float y = g.padding.top + (main == 1 ? pos : crossOffset);
        // With both anchors on the parent's top-left corner the anchor span is zero, so sizeDelta
        // is the size itself. The child's former anchors are overwritten.
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = s;
        // Moves from the child's top-left corner to its pivot and turns y upwards. A 100 x 40
        // child with a centred pivot at x 10, y 20 gets (60, -40).
        c->anchoredPosition = {x + c->pivot.x * s.x, -(y + (1 - c->pivot.y) * s.y)};
        pos += Axis(s, main) + g.spacing;
    }
}

// The size is the anchors' span plus sizeDelta, so the span is taken off. Under a parent 200 wide
// with anchors 0 to 1, a preferred width of 150 needs a sizeDelta.x of -50.
void Fit(ContentSizeFitter& f, RectTransform& rt) {
    const Vector2 pref = LayoutRebuilder::PreferredSize(rt);
    const RectTransform* parent = rt.parentRectTransform();
    const Vector2 psize = parent ? parent->rect().size() : Vector2();
    const Vector2 span = Vector2::Scale(rt.anchorMax - rt.anchorMin, psize);
    if (f.horizontalFit == ContentSizeFitter::FitMode::PreferredSize) rt.sizeDelta.x = pref.x - span.x;
    if (f.verticalFit == ContentSizeFitter::FitMode::PreferredSize) rt.sizeDelta.y = pref.y - span.y;
}

// Needs parents listed before their children. The backward pass then fits inner elements before an
// outer one is measured; the forward pass sizes a child before its own group divides that size
// among its children.
void Run(std::vector<RectTransform*> all) {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* f = (*it)->GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) Fit(*f, **it);
    for (RectTransform* rt : all)
        if (LayoutGroup* g = GroupOf(*rt)) Place(*g, *rt);
}

}  // namespace

// Takes the first source that applies: group, text, then image with a sprite; otherwise the
// current size stays. The layout element comes last and overrides each axis on its own.
Vector2 LayoutRebuilder::PreferredSize(RectTransform& rt) {
    Vector2 size = rt.rect().size();
    if (LayoutGroup* g = GroupOf(rt)) {
        // A column with padding 10 on all sides, spacing 5 and children of 80 x 40 and 100 x 60
        // asks for 120 x 125.
        const int main = g->vertical() ? 1 : 0, cross = 1 - main;
        float sum = 0, widest = 0;
        const auto children = LayoutChildren(rt);
        for (RectTransform* c : children) {
            const Vector2 p = PreferredSize(*c);
            sum += Axis(p, main);
            widest = std::max(widest, Axis(p, cross));
        }
        // Without this test an empty group would wrap the unsigned size() - 1 to a huge number.
        if (!children.empty()) sum += g->spacing * static_cast<float>(children.size() - 1);
        SetAxis(size, main, sum + (main == 0 ? g->padding.left + g->padding.right
                                             : g->padding.top + g->padding.bottom));
        SetAxis(size, cross, widest + (cross == 0 ? g->padding.left + g->padding.right
                                                 : g->padding.top + g->padding.bottom));
    } else if (auto* t = rt.GetComponent<Text>(); t && t->isActiveAndEnabled()) {
        size = {t->preferredWidth(), t->preferredHeight()};
    } else if (auto* img = rt.GetComponent<UI::Image>(); img && img->isActiveAndEnabled() && img->sprite) {
        size = img->preferredSize();
    }
    if (auto* le = rt.GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        // Minimums come after the preferred sizes, so they win: preferred 30 with minimum 50 gives
        // 50.
        if (le->minWidth >= 0) size.x = std::max(size.x, le->minWidth);
        if (le->minHeight >= 0) size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Run(root.GetComponentsInChildren<RectTransform>());
}

void LayoutRebuilder::Rebuild(Canvas& canvas) { Run(canvas.GetComponentsInChildren<RectTransform>()); }

}  // namespace Engine
