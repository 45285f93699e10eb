/*
 * Runs an animator's state machine and writes the values of its clips into transforms, materials
 * and graphics. Bind adopts the controller and resets everything that depends on it; Play, the
 * cross-fades and the parameter setters go through it first. Advance works in a fixed order: move
 * the playing states and fire their events, finish a fade that is due, update the behaviours, look
 * for a transition, write the pose. current_ is the playing state and next_ the one fading in,
 * which counts only while IsInTransition holds. The samples, fadeFrom_ and targets_ share the
 * binding's string as their key.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Console.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// One driven value: what it is and the transform it lives on, found once and again whenever
// the object it named is gone.
struct Animator::Target {
    AnimationBinding binding;
    Ref<Transform> transform;
};

namespace {

std::string ObjectName(const Component& c) { return "\"" + c.gameObject().name() + "\""; }

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator() = default;
// Defined here, where Target is complete: the header only declares it, and destroying targets_ has
// to delete Targets.
Animator::~Animator() = default;

// A Play or cross-fade made before this call has already bound the controller and set current_,
// and is kept. Only an animator with no state yet starts the default one.
void Animator::Awake() {
    if (Bind() && current_.state < 0) {
        current_ = {bound_->defaultState(), 0};
        Enter(current_.state);
    }
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

// Checks Bind itself only to log. Advance returns silently without a controller, so the call from
// LateUpdate does not log every frame.
void Animator::Update(float deltaSeconds) {
    if (!Bind()) {
        Console::LogWarning("Animator on " + ObjectName(*this) + " has no controller");
        return;
    }
    Advance(deltaSeconds);
}

// Makes the current controller the bound one; false when there is none. It compares pointers, so
// repeated calls cost little, and a swapped controller is picked up by the next call that binds.
// Parameters then return to their defaults, behaviours are created anew and no state plays,
// without exit calls for the old one.
bool Animator::Bind() {
    if (bound_ && bound_ == controller) return true;
    if (!controller) {
        // Forgetting the old controller here makes the same one count as new if it is set again
        // later.
        bound_ = nullptr;
        return false;
    }
    bound_ = controller;
    parameters_.clear();
    // Kept in the controller's order, because conditions and FindParameter address values by
    // index.
    for (const auto& p : bound_->parameters()) parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    behaviours_.clear();
    for (const auto& s : bound_->states()) {
        std::vector<std::unique_ptr<StateMachineBehaviour>> list;
        for (const auto& b : s.behaviours)
            if (auto made = StateBehaviourRegistry::Create(b)) list.push_back(std::move(made));
        // Pushed even when empty, so that behaviours_[i] belongs to state i.
        behaviours_.push_back(std::move(list));
    }
    // Indices into the old controller's states mean nothing in the new one, so both slots go back
    // to -1.
    current_ = {};
    next_ = {};
    fadeSeconds_ = fadeElapsed_ = 0;
    fadeFrom_.clear();
    targets_.clear();
    return true;
}

bool Animator::CheckLayer(int layer, const char* call) const {
    if (layer == 0 || layer == -1) return true;
    Console::LogWarning(std::string("Animator.") + call + " on " + ObjectName(*this) + ": layer " +
                        std::to_string(layer) + " does not exist (only layer 0)");
    return false;
}

int Animator::StateFor(std::string_view name, int layer, const char* call) {
    if (!CheckLayer(layer, call)) return -1;
    if (!Bind()) {
        Console::LogWarning(std::string("Animator.") + call + " on " + ObjectName(*this) +
                            ": no controller");
        return -1;
    }
    // Comes after Bind, so the name is looked up in the controller set now and not in one it
    // replaced.
    int s = bound_->FindState(name);
    if (s < 0)
        Console::LogWarning(std::string("Animator.") + call + " on " + ObjectName(*this) +
                            ": state \"" + std::string(name) + "\" could not be found");
    return s;
}

// The caller must have put the state into current_ or next_ beforehand: the info comes from next_
// when that is the state fading in, otherwise from current_.
void Animator::Enter(int state) {
    AnimatorStateInfo info = Info(state == next_.state && IsInTransition(0) ? next_ : current_);
    for (auto& b : behaviours_[state]) b->OnStateEnter(*this, info, 0);
}

// By the time this runs the state's slot has been reused, so callers pass a copy taken before; the
// info then shows where the state stood when it ended.
void Animator::Exit(int state, const Playing& at) {
    AnimatorStateInfo info = Info(at);
    for (auto& b : behaviours_[state]) b->OnStateExit(*this, info, 0);
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
    int s = StateFor(stateName, layer, "Play");
    if (s < 0) return;
    if (IsInTransition(0)) {
        Playing dropped = next_;
        // The fade is cleared before the exit call, so a behaviour that asks the animator finds no
        // transition running.
        next_ = {};
        fadeSeconds_ = 0;
        if (dropped.state != s) Exit(dropped.state, dropped);
    }
    // Seconds into the state: a normalised time of 0.5 in a state 4 s long gives 2.
    double t = normalizedTime.value_or(0.0f) * bound_->states()[s].length();
    if (s == current_.state) {
        current_.time = t;
        return;
    }
    // current_ is replaced before both callbacks, so each of them sees the new state as the
    // current one. old.state is -1 when nothing has played yet, and then there is no exit call.
    Playing old = current_;
    current_ = {s, t};
    if (old.state >= 0) Exit(old.state, old);
    Enter(s);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float offsetSeconds) {
    int s = StateFor(stateName, layer, "CrossFadeInFixedTime");
    if (s < 0) return;
    StartFade(s, seconds, offsetSeconds);
}

// Turns shares into seconds with two different lengths: the fade uses the current state's, the
// start point the target's. From a 2 s state into a 4 s one, a duration of 0.25 fades for 0.5 s
// and a normalised time of 0.5 starts at 2 s.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTime) {
    int s = StateFor(stateName, layer, "CrossFade");
    if (s < 0) return;
    // With no state playing the length does not matter, since StartFade then switches at once.
    float from = current_.state >= 0 ? bound_->states()[current_.state].length() : 1.0f;
    StartFade(s, normalizedDuration * from, normalizedTime * bound_->states()[s].length());
}

// Common end of both cross-fade calls and of transitions. With nothing to fade from, or no time to
// fade in, it switches at once; otherwise it fills next_ and records the values the fade starts
// from.
void Animator::StartFade(int state, float seconds, double offsetSeconds) {
    if (IsInTransition(0)) {
        // A fade into a fade: the state with more weight becomes the source, the pose as it
        // stands is what the others fade from.
        bool nextWeighs = fadeElapsed_ * 2 >= fadeSeconds_;
        // Half way already counts for the next state: 0.2 s into a 0.4 s fade, current_ is dropped
        // and gets the exit call, and next_ becomes the source.
        Playing dropped = nextWeighs ? current_ : next_;
        if (nextWeighs) current_ = next_;
        next_ = {};
        fadeSeconds_ = 0;
        Exit(dropped.state, dropped);
    }
    // A fade of 0 s must not go into next_: IsInTransition needs fadeSeconds_ above 0, so the
    // state would never take over.
    if (current_.state < 0 || seconds <= 0) {
        Playing old = current_;
        current_ = {state, offsetSeconds};
        if (old.state >= 0) Exit(old.state, old);
        Enter(state);
        return;
    }
    // fresh stays true here, so an event exactly at the offset is still fired by the first Move.
    next_ = {state, offsetSeconds};
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
    // Both states are sampled only for the side effect: Sample adds missing keys to targets_, so
    // the loop below records a start value for everything either state drives. The sampled values
    // themselves are dropped.
    std::map<std::string, float> scratch;
    Sample(current_, scratch);
    Sample(next_, scratch);
    fadeFrom_.clear();
    // Includes keys of states played earlier, since targets_ only grows until the next Bind clears
    // it.
    for (const auto& [key, target] : targets_) fadeFrom_[key] = Read(key);
    Enter(state);
}

void Animator::Advance(float deltaSeconds) {
    if (!Bind()) return;
    // Reached when the controller was swapped or first set after Awake, as Bind leaves no state
    // playing.
    if (current_.state < 0) {
        current_ = {bound_->defaultState(), 0};
        Enter(current_.state);
    }
    const double step = static_cast<double>(deltaSeconds) * speed_;
    const auto& states = bound_->states();
    Move(current_, step * states[current_.state].speed);
    if (IsInTransition(0)) {
        Move(next_, step * states[next_.state].speed);
        // The fade follows the animator's speed but not the states' own, and grows in backward
        // play as well: at speed -2 a 0.5 s fade lasts 0.25 s.
        fadeElapsed_ += std::fabs(step);
        if (fadeElapsed_ >= fadeSeconds_) {
            // The slots change over before the exit call, so behaviours find the new state current
            // and no fade running. The new state keeps the time it gathered while fading in.
            Playing old = current_;
            current_ = next_;
            next_ = {};
            fadeSeconds_ = 0;
            fadeFrom_.clear();
            Exit(old.state, old);
        }
    }
    // Taken after the move and the possible end of the fade, so behaviours see this step's time,
    // and a state that has just taken over is the one updated.
    AnimatorStateInfo info = Info(current_);
    for (auto& b : behaviours_[current_.state]) b->OnStateUpdate(*this, info, 0);
    if (IsInTransition(0)) {
        AnimatorStateInfo nextInfo = Info(next_);
        for (auto& b : behaviours_[next_.state]) b->OnStateUpdate(*this, nextInfo, 0);
    }
    // Runs after the behaviours, so a parameter set in OnStateUpdate counts in the same step. At
    // most one transition is taken per advance.
    if (!playback_ && !IsInTransition(0)) TakeTransition();
    // Comes last, so a state entered without a fade just above already shows in this step's pose.
    Apply();
}

void Animator::Move(Playing& p, double seconds) {
    const double from = p.time;
    const bool fresh = p.fresh;
    p.time += seconds;
    // Cleared ahead of the early returns, so even a state without events or a step of 0 uses up
    // its first move.
    p.fresh = false;
    const AnimatorState& state = bound_->states()[p.state];
    if (!state.clip || state.clip->events().empty()) return;
    const double to = p.time;
    const double length = state.clip->length();
    // A clip of length 0 must not count as looping here, because the passes are found by dividing
    // by the length.
    const bool loop = state.clip->isLooping() && length > 0;
    // A fresh state with a step of 0 counts as moving forward, so Update(0) fires an event at its
    // start; a second Update(0) fires nothing.
    const bool forward = to > from || (to == from && fresh);
    if (to == from && !fresh) return;
    // Every time an event's moment lies in the span passed: once per pass of a looping clip.
    std::vector<std::pair<double, const AnimationEvent*>> due;
    const double lo = std::min(from, to), hi = std::max(from, to);
    // floor rather than plain truncation, because time goes below 0 in backward play: at -0.5 s a
    // 2 s clip is in pass -1, not pass 0.
    const long long firstPass = loop ? static_cast<long long>(std::floor(lo / length)) : 0;
    // Limits one step to 101 passes, so a huge step over a very short clip does not build a huge
    // list. Events in passes beyond that are not fired.
    const long long lastPass = loop ? std::min(firstPass + 100, static_cast<long long>(std::floor(hi / length))) : 0;
    for (long long n = firstPass; n <= lastPass; ++n) {
        for (const auto& e : state.clip->events()) {
            // Such an event would otherwise fire during the next pass, or after a non-looping clip
            // has ended.
            if (e.time > length) continue;
            const double at = n * length + e.time;
            const bool inside = forward ? ((at > from || (fresh && at == from)) && at <= to)
                                        : (at < from && at >= to);
            if (inside) due.emplace_back(at, &e);
        }
    }
    // Puts events in the order they are passed, latest first in backward play. The sort is stable,
    // so events at the same moment keep the clip's order.
    std::stable_sort(due.begin(), due.end(), [forward](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    if (due.empty()) return;
    auto receivers = gameObject().GetComponents<AnimationEventReceiver>();
    for (const auto& [at, e] : due)
        for (auto* r : receivers) r->OnAnimationEvent(*e);
}

// Takes the first transition that fits, so the controller's order is also the priority. All
// conditions of a transition must hold, and the inner loop stops at the first that fails.
bool Animator::TakeTransition() {
    const auto& params = bound_->parameters();
    for (const auto& t : bound_->transitions()) {
        if (t.from >= 0 && t.from != current_.state) continue;
        // A negative from means any state. Without this line such a transition would restart its
        // own target in every step while its conditions hold.
        if (t.from < 0 && t.to == current_.state) continue;
        // normalizedTime is not wrapped, so in a looping 2 s clip an exit time of 1.5 is reached
        // at 3 s, in the second pass.
        if (t.exitTime && Info(current_).normalizedTime < *t.exitTime) continue;
        bool pass = true;
        for (const auto& c : t.conditions) {
            const ParameterValue& v = parameters_[c.parameter];
            const auto type = params[c.parameter].type;
            float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
            using M = AnimatorCondition::Mode;
            switch (c.mode) {
                case M::If: pass = v.b; break;
                case M::IfNot: pass = !v.b; break;
                case M::Greater: pass = number > c.threshold; break;
                case M::Less: pass = number < c.threshold; break;
                case M::Equals: pass = number == c.threshold; break;
                case M::NotEqual: pass = number != c.threshold; break;
            }
            if (!pass) break;
        }
        if (!pass) continue;
        // Triggers are used up only once the whole transition passes; one that fails on another
        // condition leaves them set. They are cleared before StartFade, so a trigger set again by
        // an enter or exit call survives.
        for (const auto& c : t.conditions)
            if (params[c.parameter].type == AnimatorControllerParameterType::Trigger)
                parameters_[c.parameter].b = false;
        StartFade(t.to, t.duration, 0);
        return true;
    }
    return false;
}

// Evaluates the state's curves into out, replacing keys already there. It also registers new keys
// in targets_, which is mutable for this; Read and Write find nothing under a key that was never
// sampled.
void Animator::Sample(const Playing& p, std::map<std::string, float>& out) const {
    if (p.state < 0) return;
    const AnimatorState& state = bound_->states()[p.state];
    if (!state.clip) return;
    const float length = state.clip->length();
    float t = static_cast<float>(p.time);
    // At 5 s a looping 2 s clip is evaluated at 1 s, a non-looping one at its end, 2 s.
    if (state.clip->isLooping() && length > 0) t = Mathf::Repeat(t, length);
    else t = Mathf::Clamp(t, 0.0f, length);
    for (const auto& curve : state.clip->curves()) {
        std::string key = curve.binding.Key();
        if (!targets_.count(key)) {
            auto target = std::make_unique<Target>();
            target->binding = curve.binding;
            targets_.emplace(key, std::move(target));
        }
        out[key] = curve.curve.Evaluate(t);
    }
}

// Writes the pose, blended during a fade. A key that only one state drives blends with the value
// recorded when the fade began: if current_ gives 2, next_ does not drive the key and 6 was
// recorded, weight 0.25 writes 3.
void Animator::Apply() {
    std::map<std::string, float> a;
    Sample(current_, a);
    if (!IsInTransition(0)) {
        for (const auto& [key, v] : a) Write(key, v);
        return;
    }
    std::map<std::string, float> b;
    Sample(next_, b);
    const float w = static_cast<float>(Mathf::Clamp01(static_cast<float>(fadeElapsed_ / fadeSeconds_)));
    // The union of both key sets, so that a property driven by one state alone fades instead of
    // jumping.
    std::set<std::string> keys;
    for (const auto& [k, v] : a) keys.insert(k);
    for (const auto& [k, v] : b) keys.insert(k);
    for (const auto& key : keys) {
        auto rest = fadeFrom_.find(key);
        // The recorded value is preferred because reading the live one each time would blend in
        // what the previous step wrote.
        float still = rest != fadeFrom_.end() ? rest->second : Read(key);
        float from = a.count(key) ? a[key] : still;
        float to = b.count(key) ? b[key] : still;
        Write(key, Mathf::LerpUnclamped(from, to, w));
    }
}

// Finds the transform on first use and again once the held one is gone. A path that leads nowhere
// gives null and is tried again at the next call. An empty path means the animator's own object.
Animator::Target* Animator::FindTarget(const std::string& key) const {
    auto it = targets_.find(key);
    if (it == targets_.end()) return nullptr;
    Target& t = *it->second;
    if (!t.transform) {
        Transform* found = t.binding.path.empty() ? &transform() : transform().Find(t.binding.path);
        if (!found) return nullptr;
        t.transform = Ref<Transform>(found);
    }
    return &t;
}

// Gives 0 when the object, renderer, material or graphic is missing.
float Animator::Read(const std::string& key) const {
    Target* t = FindTarget(key);
    if (!t) return 0;
    Transform& tr = *t->transform.get();
    const int c = t->binding.component;
    using K = AnimationBinding::Kind;
    switch (t->binding.kind) {
        case K::LocalPosition: return tr.localPosition()[c];
        case K::LocalEulerAngles: return tr.localEulerAngles()[c];
        case K::LocalScale: return tr.localScale()[c];
        case K::MaterialFloat:
        case K::MaterialColor: {
            auto* r = tr.gameObject().GetComponent<Renderer>();
            auto m = r ? r->sharedMaterial() : nullptr;
            if (!m) return 0;
            if (t->binding.kind == K::MaterialFloat) return m->GetFloat(t->binding.materialName);
            return m->GetColor(t->binding.materialName)[c];
        }
        case K::Alpha: {
            auto* g = tr.gameObject().GetComponent<Graphic>();
            return g ? g->color.a : 0;
        }
    }
    return 0;
}

// Each vector or colour case reads the whole value, sets one component and writes it back, so
// curves for x and y of the same property do not undo each other. A missing object, renderer,
// material or graphic is skipped without a log.
void Animator::Write(const std::string& key, float value) {
    Target* t = FindTarget(key);
    if (!t) return;
    Transform& tr = *t->transform.get();
    const int c = t->binding.component;
    using K = AnimationBinding::Kind;
    switch (t->binding.kind) {
        case K::LocalPosition: {
            Vector3 v = tr.localPosition();
            v[c] = value;
            tr.localPosition(v);
            break;
        }
        case K::LocalEulerAngles: {
            Vector3 v = tr.localEulerAngles();
            v[c] = value;
            tr.localEulerAngles(v);
            break;
        }
        case K::LocalScale: {
            Vector3 v = tr.localScale();
            v[c] = value;
            tr.localScale(v);
            break;
        }
        case K::MaterialFloat:
        case K::MaterialColor: {
            auto* r = tr.gameObject().GetComponent<Renderer>();
            auto m = r ? r->material() : nullptr;
            if (!m) break;
            if (t->binding.kind == K::MaterialFloat) {
                m->SetFloat(t->binding.materialName, value);
            } else {
                Color col = m->GetColor(t->binding.materialName);
                col[c] = value;
                m->SetColor(t->binding.materialName, col);
            }
            break;
        }
        case K::Alpha:
            if (auto* g = tr.gameObject().GetComponent<Graphic>()) g->color.a = value;
            break;
    }
}

// Gives a default info when no state plays. The division never meets 0, because a state without a
// usable clip reports length 1. The result is unwrapped: 5 s into a 2 s state is 2.5.
AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!bound_ || p.state < 0) return info;
    const AnimatorState& s = bound_->states()[p.state];
    info.name = s.name;
    info.length = s.length();
    info.normalizedTime = static_cast<float>(p.time / info.length);
    info.speed = s.speed;
    info.speedMultiplier = speed_;
    info.loop = s.loop();
    return info;
}

// Finds a value by name and checks its type, logging any mismatch. Bool calls also accept a
// Trigger, but trigger calls do not accept a Bool. Being const it cannot bind, so it answers for
// the controller bound last.
const Animator::ParameterValue* Animator::Parameter(std::string_view name,
                                                    AnimatorControllerParameterType type,
                                                    const char* call) const {
    int index = bound_ ? bound_->FindParameter(name) : -1;
    if (index < 0) {
        Console::LogWarning(std::string("Animator.") + call + " on " + ObjectName(*this) +
                            ": parameter \"" + std::string(name) + "\" does not exist");
        return nullptr;
    }
    auto actual = bound_->parameters()[index].type;
    bool fits = actual == type || (type == AnimatorControllerParameterType::Bool &&
                                   actual == AnimatorControllerParameterType::Trigger);
    if (!fits) {
        Console::LogWarning(std::string("Animator.") + call + " on " + ObjectName(*this) +
                            ": parameter \"" + std::string(name) + "\" is a " + TypeName(actual) +
                            ", not a " + TypeName(type));
        return nullptr;
    }
    // Points into parameters_, so it must not be kept across a Bind that adopts another
    // controller.
    return &parameters_[index];
}

// Binds first, so that setters work before Awake and reach a newly set controller. The const_cast
// is legal because parameters_ is not const in this non-const method.
void Animator::Change(std::string_view name, AnimatorControllerParameterType type,
                      const char* call, const std::function<void(ParameterValue&)>& change) {
    Bind();
    if (auto* p = Parameter(name, type, call)) change(*const_cast<ParameterValue*>(p));
}

using ParamType = AnimatorControllerParameterType;

void Animator::SetFloat(std::string_view name, float value) {
    Change(name, ParamType::Float, "SetFloat", [&](ParameterValue& p) { p.f = value; });
}
void Animator::SetInteger(std::string_view name, int value) {
    Change(name, ParamType::Int, "SetInteger", [&](ParameterValue& p) { p.i = value; });
}
void Animator::SetBool(std::string_view name, bool value) {
    Change(name, ParamType::Bool, "SetBool", [&](ParameterValue& p) { p.b = value; });
}
void Animator::SetTrigger(std::string_view name) {
    Change(name, ParamType::Trigger, "SetTrigger", [](ParameterValue& p) { p.b = true; });
}
void Animator::ResetTrigger(std::string_view name) {
    Change(name, ParamType::Trigger, "ResetTrigger", [](ParameterValue& p) { p.b = false; });
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = Parameter(name, ParamType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    auto* p = Parameter(name, ParamType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    auto* p = Parameter(name, ParamType::Bool, "GetBool");
    return p && p->b;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetNextAnimatorStateInfo")) return {};
    return IsInTransition(0) ? Info(next_) : AnimatorStateInfo{};
}

// Also guards the divisions by fadeSeconds_ in Apply and in the clip weights, which are reached
// only when this is true. Other layers give false without a log.
bool Animator::IsInTransition(int layer) const {
    return (layer == 0 || layer == -1) && next_.state >= 0 && fadeSeconds_ > 0;
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
    return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size());
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentAnimatorClipInfo") || !bound_ || current_.state < 0) return {};
    const auto& s = bound_->states()[current_.state];
    if (!s.clip) return {};
    // The share the fade has left to the current state: 0.1 s into a 0.4 s fade gives 0.75. The
    // clip of next_ is not listed.
    float w = IsInTransition(0)
                  ? 1.0f - Mathf::Clamp01(static_cast<float>(fadeElapsed_ / fadeSeconds_))
                  : 1.0f;
    return {AnimatorClipInfo{s.clip, w}};
}

// False until a controller is bound. Unlike Play, it does not log an unknown name.
bool Animator::HasState(int layer, std::string_view stateName) const {
    return (layer == 0 || layer == -1) && bound_ && bound_->FindState(stateName) >= 0;
}

// Counts on controller rather than bound_, so it works before binding. States sharing one clip
// object count it once.
int Animator::clipCount() const {
    if (!controller) return 0;
    std::set<const AnimationClip*> clips;
    for (const auto& s : controller->states())
        if (s.clip) clips.insert(s.clip.get());
    return static_cast<int>(clips.size());
}

}  // namespace Engine
