/*
 * Drives a participant from line to line through the road network. Initialize puts it on a node
 * and GetNewLine draws a line from there; UpdatePoint then steps through that line's points and
 * calls GetNewLine again when they run out. A node without a usable line ends the journey through
 * ReachedEnd, and reachedEnd then blocks further draws until the next Initialize.
 */
#include "traffic/TrafficClass.h"

#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "traffic/BezierPoint.h"
#include "traffic/TrafficManager.h"
#include "traffic/WayPoint.h"

namespace Traffic {

void TrafficClass::Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                              TrafficManager* _theTrafficManager) {
    move = false;
    reachedEnd = false;
    startWayPoint = _startWayPoint;
    // GetNewLine leaves from targetWayPoint, so the start node has to stand there before the first
    // draw.
    targetWayPoint = _startWayPoint;
    CaptureSpeed();
    playerCar = _playerCar;
    myTransform = &transform();
    theTrafficManager = _theTrafficManager;
    if (_startWayPoint != nullptr) {
        myTransform->SetPosition(_startWayPoint->transform().position());
    }
    GetNewLine();
    FacePoint(targetPosition);
    move = true;
}

void TrafficClass::UpdatePoint() {
    ++bezierIndex;
    if (!TargetPointOfLine(bezierIndex)) {
        // The line's End is reached.
        GetNewLine();
        // GetNewLine has already called UpdatePoint for the new line, so the trajectory is not
        // worked out twice.
        return;
    }
    RecalculateTrajectory();
}

void TrafficClass::TrafficUpdate() {
    if (move) {
        Move();
    }
}

// Follows both ends unchecked, so Usable tests them first. With no kind flag set, every whole line
// is admitted.
bool TrafficClass::AllowsKind(const WayPointManager::Line& line) const {
    const WayPoint& start = *line.Start;
    const WayPoint& end = *line.End;
    if (train && !(start.AllowTrains && end.AllowTrains)) {
        return false;
    }
    if (car && !(start.AllowCars && end.AllowCars)) {
        return false;
    }
    if (pedestrian && !(start.AllowPedestrians && end.AllowPedestrians)) {
        return false;
    }
    return true;
}

bool TrafficClass::Usable(const WayPointManager::Line& line) const {
    return line.Start && line.End && AllowsKind(line);
}

void TrafficClass::GetNewLine() {
    if (reachedEnd) {
        return;
    }
    WayPoint* node = targetWayPoint.Get();
    // Counted, then walked again to the chosen one: a list of the candidates would be an
    // allocation at every line change.
    int candidates = 0;
    if (node != nullptr) {
        for (const WayPointManager::Line& line : node->Lines) {
            candidates += Usable(line) ? 1 : 0;
        }
    }
    if (candidates == 0) {
        ReachedEnd();
        return;
    }
    const int pick = engine::Random::Range(0, candidates);
    int chosen = 0;
    // Unbounded, so it relies on pick being below candidates. With lines unusable, usable, usable
    // and pick 1, it passes index 0, counts index 1 and stops at index 2.
    for (int usable = 0;; ++chosen) {
        if (Usable(node->Lines[static_cast<size_t>(chosen)]) && usable++ == pick) {
            break;
        }
    }
    const WayPointManager::Line& line = node->Lines[static_cast<size_t>(chosen)];
    // UpdatePoint counts up before it looks, so -1 makes it begin at point 0.
    bezierIndex = -1;
    SetCurrentLine(node, chosen);
    startWayPoint = line.Start;
    targetWayPoint = line.End;
    UpdatePoint();
}

void TrafficClass::ReachedEnd() {
    reachedEnd = true;
}

void TrafficClass::ResumeMoving() {
    RecalculateTrajectory();
    move = true;
}

void TrafficClass::UpdateWayPoint() {
    if (const WayPointManager::Line* line = CurrentLine()) {
        startWayPoint = line->Start;
        targetWayPoint = line->End;
    }
}

}  // namespace Traffic
