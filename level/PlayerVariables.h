#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class DirectionalArrow;
namespace engine {
class AnimationClip;
class AnimationPlayer;
class Transform;
}  // namespace engine

// What one bus brings to a level: its seats, its camera views, the way passengers walk in and
// its doors. Sits on every bus template next to the vehicle controller.
class PlayerVariables : public engine::ComponentBase<PlayerVariables> {
public:
    // A seat. Once given to a passenger it stays taken for the rest of the level.
    class PassengerSeat {
    public:
        engine::Ref<engine::Transform> placeToSit;  // where a seated person is attached
        bool Available = false;
    };

    // One camera view of the bus; the camera copies its settings when the view is chosen.
    class CameraViewPoint {
    public:
        engine::Ref<engine::Transform> ToLookAtPoint;  // followed and looked at; the arrow's parent
        bool ForceAtLocation = false;  // the camera sits rigidly at the point (inside the cab)
        float Distance = 0.0f;
        float Height = 0.0f;
        float HeightOffset = 0.0f;
        float HeightDamping = 2.0f;
        float RotationDamping = 3.0f;
        float MinimumFOV = 50.0f;
        float MaximumFOV = 70.0f;
        float MaximumTilt = 5.0f;
        bool ShowArrow = true;
        glm::vec3 ArrowOffset{0.0f};  // the arrow's position relative to ToLookAtPoint
    };

    engine::Ref<DirectionalArrow> theDirectionalArrow;
    std::vector<PassengerSeat> placesToSit;
    PassengerSeat placeForDriverToSit;
    std::vector<CameraViewPoint> theCameraViewPoints;       // index 0 is the view at level start
    CameraViewPoint lookAtDoorViewPoint;                    // while passengers board
    std::vector<engine::Ref<engine::Transform>> pathToBus;  // from outside the door inwards
    engine::Ref<engine::AnimationPlayer> doorAnimation;
    std::shared_ptr<engine::AnimationClip> openAnimation;
    std::shared_ptr<engine::AnimationClip> closeAnimation;

    DirectionalArrow* TheDirectionalArrow() const;
    // The seats themselves, so taking one marks this bus's seat.
    std::vector<PassengerSeat>& PlacesToSit() { return placesToSit; }
    const std::vector<PassengerSeat>& PlacesToSit() const { return placesToSit; }
    PassengerSeat& PlaceForDriverToSit() { return placeForDriverToSit; }
    const PassengerSeat& PlaceForDriverToSit() const { return placeForDriverToSit; }
    const std::vector<CameraViewPoint>& TheCameraViewPoints() const { return theCameraViewPoints; }
    const CameraViewPoint& LookAtDoorViewPoint() const { return lookAtDoorViewPoint; }
    const std::vector<engine::Ref<engine::Transform>>& PathToBus() const { return pathToBus; }
    engine::AnimationPlayer* DoorAnimation() const;
    const std::shared_ptr<engine::AnimationClip>& OpenAnimation() const { return openAnimation; }
    const std::shared_ptr<engine::AnimationClip>& CloseAnimation() const { return closeAnimation; }
};
