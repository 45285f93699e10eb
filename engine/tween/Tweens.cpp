/*
 * Builds tweens for common properties and runs them from one static list. The factories wrap a
 * getter and a setter in a Tween and add it to the list; the hook set by Install then calls Update
 * at each frame's start, which advances the entries in order and drops those that ended. Because
 * callbacks may change the list, Update and KillAll work on a copy.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/Player.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The shared pointers here keep a running tween alive after its maker has dropped its own.
std::vector<std::shared_ptr<Tween>>& Running() {
    static std::vector<std::shared_ptr<Tween>> list;
    return list;
}

template <class V>
V Mix(const V& a, const V& b, float t) {
    // The factor is not clamped, so an ease that overshoots 1 carries the value past its end and
    // back.
    return a + (b - a) * t;
}

// A tween from the value at its start to `to`, written through `set`.
template <class V>
std::shared_ptr<Tween> Make(Object* target, std::function<V()> get, std::function<void(V)> set,
                            V to, float duration) {
    // One cell shared by both callbacks: the begin callback fills it when the delay ends, and the
    // apply callback reads it on each write.
    auto from = std::make_shared<V>();
    auto t = std::make_shared<Tween>(
        duration, [get, from] { *from = get(); },
        [set, from, to](float k) { set(Mix(*from, to, k)); });
    if (target) t->SetTarget(Ref<Object>(target));
    Tweens::Run(t);
    return t;
}

}  // namespace

void Tweens::Install(Player& player) {
    player.OnBeginFrame.Add(+[] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void Tweens::Run(const std::shared_ptr<Tween>& t) {
    // Duplicates are not checked for: a tween added twice would be advanced twice per update.
    if (t) Running().push_back(t);
}

void Tweens::Adopt(const std::shared_ptr<Tween>& t) {
    auto& r = Running();
    // Drops the list's hold on the tween without killing it; a tween that is not listed changes
    // nothing.
    r.erase(std::remove(r.begin(), r.end(), t), r.end());
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    // Tweens made while this runs start with the next update.
    const std::vector<std::shared_ptr<Tween>> now = Running();
    // The copy also keeps each tween alive while its own callbacks run, even if they empty the
    // list.
    for (const auto& t : now)
        if (!t->Advance(scaledDt, unscaledDt)) Adopt(t);
    auto& r = Running();
    // Catches tweens killed during this pass after their turn, or by their own setter, for which
    // Advance had returned true.
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto& t) { return !t->IsActive(); }), r.end());
}

void Tweens::KillAll(bool complete) {
    const auto all = Running();
    // Cleared before the kills, so tweens started by completion callbacks stay in the list.
    Running().clear();
    for (const auto& t : all) t->Kill(complete);
}

int Tweens::activeCount() { return static_cast<int>(Running().size()); }

std::shared_ptr<Tween> Tweens::Move(Transform& t, Vector3 to, float d) {
    // The callbacks hold the transform by reference; naming it as target stops the tween from
    // calling them once it is destroyed.
    return Make<Vector3>(&t, [&t] { return t.position(); }, [&t](Vector3 v) { t.position(v); }, to, d);
}

std::shared_ptr<Tween> Tweens::LocalMoveX(Transform& t, float to, float d) {
    return Make<float>(&t, [&t] { return t.localPosition().x; },
                       [&t](float x) {
                           // Reads the position afresh on each write, so changes made elsewhere to
                           // y and z are kept.
                           Vector3 p = t.localPosition();
                           p.x = x;
                           t.localPosition(p);
                       },
                       to, d);
}

std::shared_ptr<Tween> Tweens::AnchorPos(RectTransform& rt, Vector2 to, float d) {
    return Make<Vector2>(&rt, [&rt] { return rt.anchoredPosition; },
                         [&rt](Vector2 v) { rt.anchoredPosition = v; }, to, d);
}

std::shared_ptr<Tween> Tweens::Scale(Transform& t, Vector3 to, float d) {
    return Make<Vector3>(&t, [&t] { return t.localScale(); }, [&t](Vector3 v) { t.localScale(v); }, to, d);
}

std::shared_ptr<Tween> Tweens::ColorTo(Graphic& g, Color to, float d) {
    return Make<Color>(&g, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, d);
}

std::shared_ptr<Tween> Tweens::Fade(Graphic& g, float alpha, float d) {
    return Make<float>(&g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, d);
}

std::shared_ptr<Tween> Tweens::Fade(CanvasGroup& group, float alpha, float d) {
    return Make<float>(&group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; },
                       alpha, d);
}

std::shared_ptr<Tween> Tweens::To(std::function<float()> get, std::function<void(float)> set, float to,
                                  float d) {
    // No target is set, so whatever the getter and setter capture must outlive the tween or the
    // tween must be killed first.
    return Make<float>(nullptr, std::move(get), std::move(set), to, d);
}

std::shared_ptr<Tween> Tweens::ToInt(std::function<int()> get, std::function<void(int)> set, int to,
                                     float d) {
    // Does not go through Make, because the mix is done in double and rounded to the nearest int:
    // from 0 to 10 at 0.25 gives 2.5, which rounds to 3.
    auto from = std::make_shared<int>();
    auto t = std::make_shared<Tween>(
        d, [get, from] { *from = get(); },
        [set, from, to](float k) {
            set(static_cast<int>(std::lround(*from + (to - *from) * static_cast<double>(k))));
        });
    Run(t);
    return t;
}

std::shared_ptr<Sequence> Tweens::MakeSequence() {
    auto s = std::make_shared<Sequence>();
    Run(s);
    return s;
}

}  // namespace Engine
