#pragma once

#include <deque>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/physics/Bounds.h"
#include "traffic/MoveableClass.h"

namespace Traffic {

class WayPoint;

// A cart of a train: travels, one after another, the lines its head has taken, and stops at the
// end of the last one.
class TrafficTrainCart : public engine::ComponentBase<TrafficTrainCart, MoveableClass> {
public:
    // A line kept as its owning node and its index there, as MoveableClass keeps its own.
    using QueuedLine = std::pair<engine::Ref<WayPoint>, int>;

    engine::Bounds myBounds;           // the collider's world box, measured before the first frame
    std::deque<QueuedLine> nextLines;  // still to travel, oldest first
    int bezierIndex = 0;               // as in TrafficClass
    bool Active = false;               // made visible
    bool reachedBegin = true;          // started along its lines
    bool reachedEnd = false;           // the queue ran out

    const engine::Bounds& MyBounds() const { return myBounds; }
    const std::deque<QueuedLine>& NextLines() const { return nextLines; }
    bool ReachedBegin() const { return reachedBegin; }
    bool ReachedEnd() const { return reachedEnd; }

    void Start() override;
    // At the end of a line, takes the next queued one; with none left the cart has ended.
    void UpdatePoint() override;
    void MoveCart(float TimeMoved);
    // The collider's world box now; all zero without a collider.
    void MeasureBounds();
};

}  // namespace Traffic
