#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace Engine {

// What one curve of a clip drives, relative to the animated object:
//   "localPosition.x" (.y .z), "localEulerAngles.x" (degrees), "localScale.x"  - the transform
//   "material._Name"        a float of the first renderer's material
//   "material._Name.r"      a colour channel (.r .g .b .a) of that material
//   "alpha"                 the alpha of the first UI element's colour
// `path` names a descendant ("Body/Head"), empty for the animated object itself.
struct AnimationBinding {
    enum class Kind { LocalPosition, LocalEulerAngles, LocalScale, MaterialFloat, MaterialColor, Alpha };
    std::string path;
    Kind kind = Kind::LocalPosition;
    int component = 0;         // x/y/z or r/g/b/a
    std::string materialName;  // for the material kinds

    // Parses "localPosition.x" and the other forms; false when the text names nothing.
    static bool Parse(std::string_view property, AnimationBinding& out);
    // The same key for the same driven value (path and property).
    std::string Key() const;
};

// A call a clip makes at a time of its own: components of the animated object that implement
// AnimationEventReceiver get it with the values given ("string", "float", "int").
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// A clip: curves over time, each driving one value (see AnimationBinding), with a length in
// seconds and whether it loops. Clips are shared and immutable once loaded.
//
// Asset form (JSON, under Resources as "Animations/<Name>.json" or in a content archive):
//   {"type": "AnimationClip", "length": 2, "loop": true,
//    "curves": [{"path": "", "property": "localEulerAngles.y",
//                "keys": [[0, 0], [2, 360]], "stepped": false}],
//    "events": [{"time": 1, "function": "OnAct", "string": "jump"}]}
// "length" defaults to the time of the last key (or event); "loop" to false; "events" to none.
class AnimationClip {
public:
    struct Curve {
        AnimationBinding binding;
        AnimationCurve curve;
    };

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The clip from JSON; null with the reason in `error` ("<source>: curves[1].keys: ...").
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, std::string name,
                                                   std::string& error);
    // The same from an already parsed value (controllers hold clips inline).
    static std::shared_ptr<AnimationClip> FromValue(const nlohmann::json& value, std::string name,
                                                    std::string& error);
    // A clip resource ("Animations/Spin"); null and one logged line
    // ("AnimationClip 'Animations/Spin' couldn't be loaded: ...") when missing or bad.
    static std::shared_ptr<AnimationClip> Load(std::string_view resourcePath);
    static std::shared_ptr<AnimationClip> Load(std::string_view resourcePath, std::string& error);

    // Clips made in code.
    AnimationClip(std::string name, float length, bool loop, std::vector<Curve> curves,
                  std::vector<AnimationEvent> events = {});

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
