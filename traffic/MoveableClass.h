#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "traffic/WayPointManager.h"

namespace engine {
class Transform;
}

namespace Traffic {

class BezierPoint;
class TrafficManager;
class WayPoint;

// Base of everything that travels along way-point lines: moves its object towards the current
// target point at its own speed and turns it smoothly towards that point.
class MoveableClass : public engine::ComponentBase<MoveableClass> {
public:
    // Closer than this to its target, a participant counts as having reached it.
    static constexpr float kReachedDistance = 0.1f;

    float movementSpeed = 0.0f;
    // The authored speed, captured at the first initialisation; +infinity until then.
    float baseMovementSpeed = std::numeric_limits<float>::infinity();
    float rotationSpeed = 0.0f;
    bool firstInitialize = true;
    engine::Ref<WayPoint> startWayPoint;
    glm::vec3 startPosition{0.0f};
    engine::Ref<WayPoint> targetWayPoint;
    float journeyLength = 0.0f;
    // The line being travelled, kept as its owning node and its index there: a reference into
    // the node's list would outlive the scene when the participant goes back to the pool.
    engine::Ref<WayPoint> currentLineOwner;
    int currentLineIndex = -1;
    engine::Ref<BezierPoint> targetBezier;
    glm::vec3 targetPosition{0.0f};
    engine::Ref<engine::Transform> myTransform;

    WayPoint* StartWayPoint() const;
    // The line being travelled, or nullptr when there is none (or its node has gone).
    const WayPointManager::Line* CurrentLine() const;
    void SetCurrentLine(WayPoint* owner, int index);

    virtual void Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                            TrafficManager* _theTrafficManager);
    // One step over the frame's time.
    virtual void Move();
    virtual void Move(float timeMoved);
    // Chooses the next target point; nothing to choose for a bare mover.
    virtual void UpdatePoint() {}

    void RecalculateTrajectory();
    void CalculateTargetPosition();

protected:
    // The first initialisation keeps the authored speed; every later one restores it, whatever
    // the speed was when the participant left its last journey.
    void CaptureSpeed();
    engine::Transform& MyTransform();
    // The way the participant faces when heading for a point `towards` away. Vehicles pitch with
    // the line (ramps, kerbs); people override this to stay upright.
    virtual glm::vec3 FacingDirection(glm::vec3 towards) const { return towards; }
    // Turns straight to face `point`; nothing when the facing direction has no length.
    void FacePoint(glm::vec3 point);
    // Targets shaping point `index` of the current line, or its End when `index` is the number
    // of shaping points; false, changing nothing, when `index` lies beyond (the line is done).
    bool TargetPointOfLine(int index);
};

}  // namespace Traffic
