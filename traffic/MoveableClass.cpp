#include "traffic/MoveableClass.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "traffic/BezierPoint.h"
#include "traffic/WayPoint.h"

namespace Traffic {

WayPoint* MoveableClass::StartWayPoint() const {
    return startWayPoint.Get();
}

const WayPointManager::Line* MoveableClass::CurrentLine() const {
    const WayPoint* owner = currentLineOwner.Get();
    if (owner == nullptr || currentLineIndex < 0 ||
        currentLineIndex >= static_cast<int>(owner->Lines.size())) {
        return nullptr;
    }
    return &owner->Lines[static_cast<size_t>(currentLineIndex)];
}

bool MoveableClass::TargetPointOfLine(int index) {
    const WayPointManager::Line* line = CurrentLine();
    const int count = line != nullptr ? static_cast<int>(line->bPoints.size()) : 0;
    if (index < count) {
        targetBezier = line->bPoints[static_cast<size_t>(index)];
    } else if (index == count) {
        targetBezier = nullptr;
    } else {
        return false;
    }
    return true;
}

void MoveableClass::SetCurrentLine(WayPoint* owner, int index) {
    currentLineOwner = owner;
    currentLineIndex = index;
}

void MoveableClass::Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                               TrafficManager* _theTrafficManager) {
    startWayPoint = _startWayPoint;
    targetWayPoint = _startWayPoint;
    CaptureSpeed();
    myTransform = &transform();
}

void MoveableClass::CaptureSpeed() {
    if (firstInitialize) {
        baseMovementSpeed = movementSpeed;
        firstInitialize = false;
    } else {
        movementSpeed = baseMovementSpeed;
    }
}

engine::Transform& MoveableClass::MyTransform() {
    if (!myTransform) {
        myTransform = &transform();
    }
    return *myTransform;
}

void MoveableClass::Move() {
    Move(engine::Time::deltaTime());
}

void MoveableClass::Move(float timeMoved) {
    RecalculateTrajectory();
    if (journeyLength < kReachedDistance) {
        UpdatePoint();
    }
    engine::Transform& own = MyTransform();
    // A zero-length step (standing on the target) counts as complete rather than dividing 0 by 0.
    float fraction = journeyLength > 0.0f ? movementSpeed * timeMoved / journeyLength : 1.0f;
    glm::vec3 position =
        engine::Vectors::Lerp(startPosition, targetPosition, std::clamp(fraction, 0.0f, 1.0f));
    own.SetPosition(position);
    const glm::vec3 direction = FacingDirection(targetPosition - position);
    if (direction != glm::vec3(0.0f)) {
        glm::quat look = engine::Rotation::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f));
        float turn = std::clamp(rotationSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        own.SetRotation(engine::Rotation::Lerp(own.rotation(), look, turn));
    }
}

void MoveableClass::FacePoint(glm::vec3 point) {
    const glm::vec3 direction = FacingDirection(point - MyTransform().position());
    if (direction != glm::vec3(0.0f)) {
        MyTransform().SetRotation(
            engine::Rotation::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void MoveableClass::RecalculateTrajectory() {
    startPosition = MyTransform().position();
    CalculateTargetPosition();
    journeyLength = engine::Vectors::Distance(startPosition, targetPosition);
}

void MoveableClass::CalculateTargetPosition() {
    if (const BezierPoint* bezier = targetBezier.Get()) {
        targetPosition = bezier->myPosition;
    } else if (const WayPoint* node = targetWayPoint.Get()) {
        targetPosition = node->transform().position();
    } else {
        engine::Log::Error("Both the targetbezier and the targetposition is null", &gameObject());
    }
}

}  // namespace Traffic
