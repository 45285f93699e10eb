#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

// Tweens played on one timeline: Append puts a tween (with its own delay) after everything
// so far, Join starts it with the last appended one, Insert at a time; AppendInterval waits,
// AppendCallback calls at that point. A tween in a sequence is driven by it alone. The
// sequence completes after its last part; killing it kills its parts (completing them with
// it when asked). One pass: sequences do not loop. Main thread only.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(const std::shared_ptr<Tween>& t);
    Sequence& Join(const std::shared_ptr<Tween>& t);
    Sequence& Insert(float at, const std::shared_ptr<Tween>& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

    void Goto(float elapsed) override;

protected:
    bool Step(float dt) override;

private:
    struct Part {
        float at = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };
    void Place(float at, const std::shared_ptr<Tween>& t);
    void Drive(float elapsed);

    std::vector<Part> parts_;
    float end_ = 0;
    float lastStart_ = 0;
};

}  // namespace Engine
