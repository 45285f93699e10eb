#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Player;
class RectTransform;
class Transform;

// Makes tweens and runs them: every tween made here is advanced once per frame at the start
// of the frame (Install hooks the player), in the order made, on the engine clock. Each
// factory targets the object it animates, so a tween ends quietly when its object is
// destroyed. Main thread only.
class Tweens {
public:
    static void Install(Player& player);
    // Drops every tween without completing it (tests, scene changes that want it).
    static void KillAll(bool complete = false);
    static int activeCount();
    // Advances every running tween (the frame hook calls this).
    static void Update(float scaledDt, float unscaledDt);

    // The world position, the local x, the anchored position, the local scale.
    static std::shared_ptr<Tween> Move(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalMoveX(Transform& t, float to, float duration);
    static std::shared_ptr<Tween> AnchorPos(RectTransform& rt, Vector2 to, float duration);
    static std::shared_ptr<Tween> Scale(Transform& t, Vector3 to, float duration);
    // A graphic's colour, or its alpha alone; a canvas group's alpha.
    static std::shared_ptr<Tween> ColorTo(Graphic& g, Color to, float duration);
    static std::shared_ptr<Tween> Fade(Graphic& g, float alpha, float duration);
    static std::shared_ptr<Tween> Fade(CanvasGroup& group, float alpha, float duration);
    // Any float or int behind a getter and a setter (an int tween doubles as a timer).
    static std::shared_ptr<Tween> To(std::function<float()> get, std::function<void(float)> set,
                                     float to, float duration);
    static std::shared_ptr<Tween> ToInt(std::function<int()> get, std::function<void(int)> set,
                                        int to, float duration);
    static std::shared_ptr<Sequence> MakeSequence();

    // Takes a tween out of the runner (a sequence drives it).
    static void Adopt(const std::shared_ptr<Tween>& t);
    // Puts a tween made elsewhere into the runner.
    static void Run(const std::shared_ptr<Tween>& t);
};

}  // namespace Engine
