/*
 * The camera's work is split over the frame: Update eases the roll and sets the field of view from
 * the bus's velocity, and LateUpdate then places and aims the camera and applies that roll.
 * ChangeCameraViewPoint swaps the point and its settings, after which following eases on from the
 * cut. Settle jumps straight to the resting pose instead.
 */
#include "camera/PlayerCamera.h"

#include <glm/glm.hpp>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

using engine::Mathf;

namespace {

// Reversing slower than this keeps the camera behind the bus, so a bus rolling back a little at a
// stop does not send the camera round it.
constexpr float kReverseSwingSpeed = -2.0f;
// Field of view is eased in against speed x 3 over this range: full at 50 units per second.
constexpr float kFovSpeedRange = 150.0f;

}  // namespace

void PlayerCamera::ChangeCameraViewPoint(
    const PlayerVariables::CameraViewPoint* newCameraViewPoint) {
    if (newCameraViewPoint == nullptr) {
        return;
    }
    const PlayerVariables::CameraViewPoint& point = *newCameraViewPoint;
    // A view point without a ToLookAtPoint still hands over its settings, but following then
    // stops, as both update methods return early.
    followAndLookAt = point.ToLookAtPoint;
    ForceAtLocation = point.ForceAtLocation;
    if (followAndLookAt) {
        transform().SetPositionAndRotation(followAndLookAt->position(),
                                           followAndLookAt->rotation());
    }
    distance = point.Distance;
    height = point.Height;
    heightOffset = point.HeightOffset;
    heightDamping = point.HeightDamping;
    rotationDamping = point.RotationDamping;
    minimumFOV = point.MinimumFOV;
    maximumFOV = point.MaximumFOV;
    maximumTilt = point.MaximumTilt;
}

void PlayerCamera::PlaceAtLocation() {
    // The offsets run along the world's Z and Y axes, not the point's own. A point at (5, 1, 0)
    // with distance 2 and height 3 puts the camera at (5, 4, 2) whatever its rotation. Callers
    // check followAndLookAt first.
    engine::Transform& own = transform();
    own.SetRotation(followAndLookAt->rotation());
    own.SetPosition(followAndLookAt->position() + glm::vec3(0.0f, 0.0f, 1.0f) * distance +
                    glm::vec3(0.0f, 1.0f, 0.0f) * height);
}

void PlayerCamera::Settle() {
    if (!followAndLookAt) {
        return;
    }
    // Roll and field of view take their standstill values, so nothing is left to ease out of an
    // earlier ride.
    tiltAngle = 0.0f;
    if (!cam) {
        FindCamera();
    }
    if (cam) {
        cam->fieldOfView = minimumFOV;
    }
    if (ForceAtLocation) {
        PlaceAtLocation();
        return;
    }
    engine::Transform& own = transform();
    const glm::vec3 target = followAndLookAt->position();
    // Only the yaw is used, so a point that is pitched or rolled does not lift or lower the
    // camera.
    const float yaw = followAndLookAt->eulerAngles().y;
    glm::vec3 position =
        target - engine::Rotation::Forward(engine::Rotation::Euler(0.0f, yaw, 0.0f)) * distance;
    position.y = target.y + height;
    own.SetPosition(position);
    own.LookAt(target + glm::vec3(0.0f, heightOffset, 0.0f));
}

void PlayerCamera::Start() {
    FindCamera();
}

void PlayerCamera::FindCamera() {
    cam = GetComponent<engine::Camera>();
}

void PlayerCamera::Update() {
    if (!followAndLookAt || pause) {
        return;
    }
    if (!playerRigid) {
        engine::Log::Info("No rigidbody assigned", this);
        return;
    }
    glm::vec3 velocity = playerRigid->velocity();

    glm::vec3 local = followAndLookAt->InverseTransformDirection(velocity);
    // Sideways speed in the point's own frame sets the roll: 5 units per second ask for 10
    // degrees, and 10 ask for 20 but are held to the default limit of 15.
    float targetTilt = Mathf::Clamp(local.x * 2.0f, -maximumTilt, maximumTilt);
    tiltAngle = Mathf::Lerp(tiltAngle, targetTilt, 2.0f * engine::Time::deltaTime());

    if (!cam) {
        FindCamera();
    }
    if (cam) {
        float speed = glm::length(velocity);
        // With the default limits, 20 units per second give 60 / 150 = 0.4 of the range, so 58
        // degrees.
        cam->fieldOfView = Mathf::Lerp(minimumFOV, maximumFOV, speed * 3.0f / kFovSpeedRange);
    }
}

void PlayerCamera::LateUpdate() {
    if (!followAndLookAt || !playerRigid || pause) {
        return;
    }
    engine::Transform& own = transform();
    const glm::vec3 target = followAndLookAt->position();

    if (ForceAtLocation) {
        PlaceAtLocation();
        return;
    }

    const float dt = engine::Time::deltaTime();
    float forwardSpeed =
        playerRigid->transform().InverseTransformDirection(playerRigid->velocity()).z;
    float wantedYaw = followAndLookAt->eulerAngles().y;
    // The speed is tripled before the comparison, so the swing starts at about 0.67 units per
    // second backwards.
    if (forwardSpeed * 3.0f < kReverseSwingSpeed) {
        wantedYaw += 180.0f;
    }
    float wantedHeight = target.y + height;

    // The transform itself is the memory of the easing: yaw and height start from where the last
    // frame left them, so both must be read before the new position is set.
    float yaw = Mathf::LerpAngle(own.eulerAngles().y, wantedYaw, rotationDamping * dt);
    float currentHeight = Mathf::Lerp(own.position().y, wantedHeight, heightDamping * dt);

    glm::vec3 position =
        target - engine::Rotation::Forward(engine::Rotation::Euler(0.0f, yaw, 0.0f)) * distance;
    position.y = currentHeight;
    own.SetPosition(position);
    own.LookAt(target + glm::vec3(0.0f, heightOffset, 0.0f));

    // LookAt sets the whole rotation, so the roll has to be written after it. It is clamped again
    // because a new view point may have lowered maximumTilt while tiltAngle still holds a larger
    // roll.
    glm::vec3 angles = own.eulerAngles();
    angles.z = Mathf::Clamp(tiltAngle, -maximumTilt, maximumTilt);
    own.SetEulerAngles(angles);
}
