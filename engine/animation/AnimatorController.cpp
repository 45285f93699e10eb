/*
 * Turns JSON text into a controller that is either complete and checked or not returned at all.
 * FromJson reads parameters first, then states, the default state and transitions, because
 * transitions and their conditions store indices into the earlier lists. The helpers throw with
 * the place of the fault in the message, and FromJson turns that into its error text. Both Load
 * forms pass FromJson to the shared asset loader and then record the path, which scene files use
 * to name the controller.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/animation/JsonAssetLoad.h"

namespace Engine {
namespace {

using nlohmann::json;

// Its message already names the place in the file, such as states[1].clip.
struct ControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes a misspelt key an error instead of silently ignoring it: "sped" in the third state gives
// "states[2].sped: unknown key". At the top level where is empty and the dot is left out.
void OnlyKeys(const json& j, std::initializer_list<std::string_view> keys, const std::string& where) {
    for (const auto& [key, value] : j.items()) {
        (void)value;
        bool known = false;
        for (auto k : keys) known = known || key == k;
        if (!known) throw ControllerError(where + (where.empty() ? "" : ".") + key + ": unknown key");
    }
}

// A missing key, a value of another type and an empty text all give the same error, so callers can
// rely on a non-empty result.
std::string Text(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        throw ControllerError(where + "." + key + ": expected a non-empty text");
    return it->get<std::string>();
}

// Tests the value after conversion to float, as that is the form callers store.
float Number(const json& j, const std::string& where) {
    if (!j.is_number() || !std::isfinite(j.get<float>()))
        throw ControllerError(where + ": expected a finite number");
    return j.get<float>();
}

AnimatorControllerParameterType ParameterType(const std::string& t, const std::string& where) {
    if (t == "Float") return AnimatorControllerParameterType::Float;
    if (t == "Int") return AnimatorControllerParameterType::Int;
    if (t == "Bool") return AnimatorControllerParameterType::Bool;
    if (t == "Trigger") return AnimatorControllerParameterType::Trigger;
    throw ControllerError(where + ": \"" + t + "\" is not Float, Int, Bool or Trigger");
}

AnimatorCondition::Mode ConditionMode(const std::string& m, const std::string& where) {
    using M = AnimatorCondition::Mode;
    if (m == "If") return M::If;
    if (m == "IfNot") return M::IfNot;
    if (m == "Greater") return M::Greater;
    if (m == "Less") return M::Less;
    if (m == "Equals") return M::Equals;
    if (m == "NotEqual") return M::NotEqual;
    throw ControllerError(where + ": \"" + m + "\" is not If, IfNot, Greater, Less, Equals or NotEqual");
}

}  // namespace

// Never 0 or less: a state without a clip, or with an empty one, counts as 1 s long.
// Animator::Info divides by this, and in such a state the normalised time equals the seconds
// played.
float AnimatorState::length() const {
    if (!clip || clip->length() <= 0) return 1.0f;
    return clip->length();
}

// Returns the state's index or -1. While loading it sees only the states added so far, which is
// how FromJson notices a repeated name.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                 std::string name,
                                                                 std::string& error) {
    // Parses without exceptions and allows comments in the text; bad input therefore shows up as a
    // discarded value, tested next.
    json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);
    try {
        if (!j.is_object()) throw ControllerError("expected an object");
        OnlyKeys(j, {"type", "parameters", "defaultState", "states", "transitions"}, "");
        // A missing type reads as empty and is refused too. A type that is not text makes value()
        // throw, which the catch below turns into the error.
        if (j.value("type", std::string()) != "AnimatorController")
            throw ControllerError("type: expected \"AnimatorController\"");
        // contains() is tested before each access, because operator[] on this non-const object
        // would insert the missing key. No list simply means no parameters.
        for (std::size_t i = 0; j.contains("parameters") && i < j["parameters"].size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            const json& p = j["parameters"][i];
            if (!p.is_object()) throw ControllerError(where + ": expected an object");
            OnlyKeys(p, {"name", "type", "default"}, where);
            AnimatorControllerParameter param;
            param.name = Text(p, "name", where);
            param.type = ParameterType(Text(p, "type", where), where + ".type");
            // Bool and Trigger share the branch that expects true or false, so a trigger may be
            // declared as set from the start.
            if (p.contains("default")) {
                const json& d = p["default"];
                if (param.type == AnimatorControllerParameterType::Float) param.defaultFloat = Number(d, where + ".default");
                else if (param.type == AnimatorControllerParameterType::Int) param.defaultInt = static_cast<int>(Number(d, where + ".default"));
                else if (d.is_boolean()) param.defaultBool = d.get<bool>();
                else throw ControllerError(where + ".default: expected true or false");
            }
            // Checked before the push, so a hit always means an earlier parameter. Names must be
            // unique because conditions and the animator's calls find parameters by name.
            if (c->FindParameter(param.name) >= 0)
                throw ControllerError(where + ".name: \"" + param.name + "\" is declared twice");
            c->parameters_.push_back(std::move(param));
        }
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            throw ControllerError("states: expected a non-empty array");
        for (std::size_t i = 0; i < j["states"].size(); ++i) {
            const std::string where = "states[" + std::to_string(i) + "]";
            const json& s = j["states"][i];
            if (!s.is_object()) throw ControllerError(where + ": expected an object");
            OnlyKeys(s, {"name", "clip", "speed", "behaviours"}, where);
            AnimatorState state;
            state.name = Text(s, "name", where);
            if (c->FindState(state.name) >= 0)
                throw ControllerError(where + ".name: \"" + state.name + "\" is declared twice");
            if (s.contains("speed")) state.speed = Number(s["speed"], where + ".speed");
            if (s.contains("clip")) {
                const json& clip = s["clip"];
                std::string why;
                if (clip.is_string()) {
                    state.clip = AnimationClip::Load(clip.get<std::string>(), why);
                } else if (clip.is_object()) {
                    // An inline clip has no path of its own, so it is given the state's name.
                    state.clip = AnimationClip::FromValue(clip, state.name, why);
                } else if (!clip.is_null()) {
                    why = "expected a clip resource path, an inline clip or null";
                }
                // A missing clip is accepted only when the key is absent or null; a path or inline
                // clip that fails to load refuses the whole controller.
                if (!state.clip && !clip.is_null()) throw ControllerError(where + ".clip: " + why);
            }
            if (s.contains("behaviours")) {
                if (!s["behaviours"].is_array())
                    throw ControllerError(where + ".behaviours: expected an array of names");
                for (const auto& b : s["behaviours"]) {
                    // Checked while loading, so an unknown name is reported with its place here;
                    // Animator::Bind just leaves out a behaviour it cannot create.
                    if (!b.is_string() || !StateBehaviourRegistry::Contains(b.get<std::string>()))
                        throw ControllerError(where + ".behaviours: " + b.dump() +
                                              " is no registered state behaviour");
                    state.behaviours.push_back(b.get<std::string>());
                }
            }
            c->states_.push_back(std::move(state));
        }
        if (j.contains("defaultState")) {
            const std::string d = Text(j, "defaultState", "");
            // Possible only now that all states are read, since the name is stored as an index.
            c->defaultState_ = c->FindState(d);
            if (c->defaultState_ < 0) throw ControllerError("defaultState: no state \"" + d + "\"");
        }
        for (std::size_t i = 0; j.contains("transitions") && i < j["transitions"].size(); ++i) {
            const std::string where = "transitions[" + std::to_string(i) + "]";
            const json& t = j["transitions"][i];
            if (!t.is_object()) throw ControllerError(where + ": expected an object");
            OnlyKeys(t, {"from", "to", "conditions", "exitTime", "duration"}, where);
            AnimatorTransition tr;
            const std::string from = Text(t, "from", where);
            // "Any" is taken as a keyword before the lookup, so a state with that name cannot be
            // given as a source.
            if (from != "Any") {
                tr.from = c->FindState(from);
                if (tr.from < 0) throw ControllerError(where + ".from: no state \"" + from + "\"");
            }
            const std::string to = Text(t, "to", where);
            tr.to = c->FindState(to);
            if (tr.to < 0) throw ControllerError(where + ".to: no state \"" + to + "\"");
            if (t.contains("exitTime")) tr.exitTime = Number(t["exitTime"], where + ".exitTime");
            if (t.contains("duration")) tr.duration = Number(t["duration"], where + ".duration");
            // 0 is allowed and makes the animator switch without a fade.
            if (tr.duration < 0) throw ControllerError(where + ".duration: negative");
            for (std::size_t k = 0; t.contains("conditions") && k < t["conditions"].size(); ++k) {
                const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
                const json& cond = t["conditions"][k];
                if (!cond.is_object()) throw ControllerError(cw + ": expected an object");
                OnlyKeys(cond, {"parameter", "mode", "threshold"}, cw);
                AnimatorCondition ac;
                const std::string pname = Text(cond, "parameter", cw);
                // This index is also the position of the value in the animator's own parameter
                // list, which Bind fills in the same order.
                ac.parameter = c->FindParameter(pname);
                if (ac.parameter < 0) throw ControllerError(cw + ".parameter: no parameter \"" + pname + "\"");
                ac.mode = ConditionMode(Text(cond, "mode", cw), cw + ".mode");
                if (cond.contains("threshold")) ac.threshold = Number(cond["threshold"], cw + ".threshold");
                tr.conditions.push_back(ac);
            }
            // TakeTransition treats an empty condition list as met, so without an exit time such a
            // transition would be taken at the first chance.
            if (tr.conditions.empty() && !tr.exitTime)
                throw ControllerError(where + ": needs a condition or an exit time");
            // Keeps the file's order, which decides between transitions that could be taken at the
            // same time.
            c->transitions_.push_back(std::move(tr));
        }
    } catch (const std::exception& e) {
        // Also receives the JSON library's own exceptions, for example when transitions is an
        // object and is indexed by number. The half-built controller is released on return.
        error = e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view resourcePath,
                                                             std::string& error) {
    auto c = detail::LoadJsonAsset<AnimatorController>(resourcePath, error,
                                                       &AnimatorController::FromJson);
    // Set only after a successful load; a controller made by FromJson directly gets no path here.
    if (c) c->resourcePath_ = std::string(resourcePath);
    return c;
}

// The form for callers that take no error text, such as the JSON reading of scene files: a failure
// gives null.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    auto c = detail::LoadJsonAssetOrLog<AnimatorController>(resourcePath, "AnimatorController",
                                                            &AnimatorController::FromJson);
    if (c) c->resourcePath_ = std::string(resourcePath);
    return c;
}

}  // namespace Engine
