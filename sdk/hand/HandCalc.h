#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/runtime/Event.h"
#include "sdk/hand/HandData.h"

namespace Vantrix::V0::Hand {

// Hands the points of every new hand frame on, one event per hand, optionally transformed by
// a caller's function (for example into the colour camera's space). Called by the hand manager
// on the framework's thread right after OnFrameArrived; the handlers and the transformation
// run there. The arrays passed are those of the frame (or the transformation's results),
// shared with every other reader: handlers must not change them.
class HandCalc {
public:
    using PointArray = std::shared_ptr<const std::vector<Engine::Vector3>>;
    using OnHandPointsCalculatedEvent = Engine::Event<void(PointArray points, HandStatus handStatus)>;
    using TransformAction = std::function<PointArray(const PointArray&)>;

    // Class-wide: one list for every instance, safe to change from any thread.
    static inline OnHandPointsCalculatedEvent OnLeftHandPointsCalculated;
    static inline OnHandPointsCalculatedEvent OnRightHandPointsCalculated;

    void OnHandPointsCalculatedLeft(OnHandPointsCalculatedEvent::Handler h) { OnLeftHandPointsCalculated.Add(std::move(h)); }
    void OnHandPointsCalculatedRight(OnHandPointsCalculatedEvent::Handler h) { OnRightHandPointsCalculated.Add(std::move(h)); }

    // Any thread; a frame in progress uses the function it found.
    void SetTransformAction(TransformAction action) {
        std::atomic_store(&transformAction_, std::make_shared<const TransformAction>(std::move(action)));
    }

    // Raises the left event, then the right one, with the frame's status; a frame with NoHand
    // passes no points. `transform` applies the transformation (when one is set).
    void ProcessHandPoints(const std::shared_ptr<const HandData>& handData, bool transform) const;

private:
    std::shared_ptr<const TransformAction> transformAction_;
};

}  // namespace Vantrix::V0::Hand
