#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A condition of a transition on one parameter: If / IfNot (bool or trigger set / clear),
// Greater / Less (float or int against the threshold), Equals / NotEqual (int).
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;  // index into parameters()
    Mode mode = Mode::If;
    float threshold = 0;
};

// A move from one state (or from any state) to another when every condition holds and, when
// `exitTime` is set, once the source state's normalised time has reached it. The cross-fade
// takes `duration` seconds (0.2 unless set). Triggers of the conditions are used up when the
// transition is taken.
struct AnimatorTransition {
    int from = -1;  // state index, -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.2f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state of 1 s
    float speed = 1;
    std::vector<std::string> behaviours;  // registered StateBehaviourRegistry names
    // Seconds of one pass (the clip's length, 1 for an empty state or a clip of length 0).
    float length() const;
    bool loop() const { return clip && clip->isLooping(); }
};

// The states, parameters and transitions an animator plays (layer 0; no further layers).
// Shared and immutable once loaded.
//
// Asset form (JSON, "Animations/<Name>.json" under Resources or in a content archive):
//   {"type": "AnimatorController",
//    "parameters": [{"name": "showMessage", "type": "Trigger"},
//                   {"name": "x", "type": "Float", "default": 0}],
//    "defaultState": "Hidden",
//    "states": [{"name": "Hidden", "clip": "Animations/MessageHidden", "speed": 1,
//                "behaviours": ["Effects::ParaSetting"]},
//               {"name": "Shown", "clip": {"curves": [...]}}],
//    "transitions": [{"from": "Any", "to": "Shown", "duration": 0.2, "exitTime": 0.9,
//                     "conditions": [{"parameter": "showMessage", "mode": "If"}]}]}
// A clip is a resource path or an inline clip. "defaultState" defaults to the first state.
// A transition needs a condition or an exit time.
class AnimatorController {
public:
    const std::string& name() const { return name_; }
    // The resource path it was loaded from (empty for one made from text).
    const std::string& resourcePath() const { return resourcePath_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string name,
                                                        std::string& error);
    // A controller resource; null and one logged line
    // ("AnimatorController 'Animations/Door' couldn't be loaded: ...") when missing or bad.
    static std::shared_ptr<AnimatorController> Load(std::string_view resourcePath);
    static std::shared_ptr<AnimatorController> Load(std::string_view resourcePath,
                                                    std::string& error);

private:
    std::string name_;
    std::string resourcePath_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace Engine
