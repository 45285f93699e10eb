#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Transform;

// Plays the states of its controller on the object and its descendants (layer 0, the only
// layer). Each frame, in LateUpdate (after every Update), an enabled animator advances by the
// frame's scaled time times `speed()` and the state's speed; a negative speed plays backwards.
// It then takes the first transition whose conditions hold (none in playback mode, none while a
// cross-fade runs) and writes the sampled values into transforms, materials and UI alpha.
// `Update(seconds)` advances by hand, whether the animator is enabled or not.
//
// Misuse (an unknown state or parameter, a parameter of another type, a layer other than 0, no
// controller) logs one line naming the object and changes nothing. Main thread only.
class Animator : public Component {
public:
    // Editor-set: the controller ("Animations/Door") and the animator's speed.
    std::shared_ptr<AnimatorController> controller;

    Animator();
    ~Animator() override;

    static void DeclareFields(FieldList<Animator>& f) {
        f.Field("controller", &Animator::controller).Field("speed", &Animator::speed_);
    }

    // Plays the state from the given normalised time (0 when not given), at once: a running
    // cross-fade is dropped, the old state gets its exit call and the new one its enter call
    // (none when it is the same state). `layer` -1 or 0.
    void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = {});
    // Cross-fades from the current pose into the state over `seconds` (0.2 by default); the
    // new state starts at `offsetSeconds`.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds = 0.2f, int layer = -1,
                              float offsetSeconds = 0);
    // The same with the fade given as a share of the current state's length and the start as
    // a normalised time.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTime = 0);
    // Advances by `deltaSeconds` (times the speeds) and applies the pose; 0 re-applies it.
    void Update(float deltaSeconds);

    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    // Playback mode keeps the animator in the state it is told to play: no transition is
    // taken, whatever the parameters say. Time still runs by the speeds, backwards too.
    void StartPlayback() { playback_ = true; }
    void StopPlayback() { playback_ = false; }
    bool isInPlayback() const { return playback_; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition uses it up or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; empty when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Clips of the current state (0 or 1) with their weights.
    int GetCurrentAnimatorClipInfoCount(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;
    int layerCount() const { return 1; }
    // Number of clips its controller uses.
    int clipCount() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;    // seconds into the state, unwrapped
        bool fresh = true;  // not advanced yet: an event at the start time is still due
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Target;

    bool Bind();
    bool CheckLayer(int layer, const char* call) const;
    // The state's index for a call on a layer, or -1 with the reason logged.
    int StateFor(std::string_view name, int layer, const char* call);
    void Change(std::string_view name, AnimatorControllerParameterType type, const char* call,
                const std::function<void(ParameterValue&)>& change);
    const ParameterValue* Parameter(std::string_view name, AnimatorControllerParameterType type,
                                    const char* call) const;
    void Enter(int state);
    void Exit(int state, const Playing& at);
    void StartFade(int state, float seconds, double offsetSeconds);
    void Advance(float deltaSeconds);
    // Moves a playing state by `seconds` of its own time and hands on the events passed.
    void Move(Playing& p, double seconds);
    bool TakeTransition();
    void Apply();
    void Sample(const Playing& p, std::map<std::string, float>& out) const;
    float Read(const std::string& key) const;
    void Write(const std::string& key, float value);
    AnimatorStateInfo Info(const Playing& p) const;
    Target* FindTarget(const std::string& key) const;

    float speed_ = 1;
    bool playback_ = false;
    std::shared_ptr<AnimatorController> bound_;
    std::vector<ParameterValue> parameters_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    Playing current_;
    Playing next_;
    double fadeSeconds_ = 0;
    double fadeElapsed_ = 0;
    std::map<std::string, float> fadeFrom_;  // values of every driven key when the fade began
    mutable std::map<std::string, std::unique_ptr<Target>> targets_;
};

}  // namespace Engine
