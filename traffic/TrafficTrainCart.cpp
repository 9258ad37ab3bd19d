#include "traffic/TrafficTrainCart.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "traffic/BezierPoint.h"
#include "traffic/WayPoint.h"

namespace Traffic {

void TrafficTrainCart::Start() {
    MeasureBounds();
}

void TrafficTrainCart::MeasureBounds() {
    if (const engine::Collider* collider = gameObject().GetComponent<engine::Collider>()) {
        myBounds = collider->bounds();
    }
}

void TrafficTrainCart::UpdatePoint() {
    reachedBegin = true;
    ++bezierIndex;
    if (!TargetPointOfLine(bezierIndex)) {
        if (nextLines.empty()) {
            reachedEnd = true;
            return;
        }
        const QueuedLine next = nextLines.front();
        nextLines.pop_front();
        SetCurrentLine(next.first.Get(), next.second);
        if (const WayPointManager::Line* taken = CurrentLine()) {
            startWayPoint = taken->Start;
            targetWayPoint = taken->End;
        }
        bezierIndex = -1;
        UpdatePoint();
        return;
    }
    RecalculateTrajectory();
}

void TrafficTrainCart::MoveCart(float TimeMoved) {
    if (!reachedEnd) {
        Move(TimeMoved);
    }
}

}  // namespace Traffic
