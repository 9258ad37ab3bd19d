/*
 * Each frame the held direction flags become moves of the camera object along the world axes,
 * scaled by frame time. The traffic methods pass a request on to the traffic manager and do
 * nothing when its reference gives none.
 */
#include "camera/CameraMove.h"

#include <glm/glm.hpp>

#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "traffic/TrafficManager.h"

void CameraMove::ToggleActive() {
    if (Traffic::TrafficManager* manager = theTrafficManager.Get()) {
        manager->SetEnabled(!manager->enabled());
    }
}

void CameraMove::AddCar() {
    if (Traffic::TrafficManager* manager = theTrafficManager.Get()) {
        manager->AddCar();
    }
}

void CameraMove::AddPedestrian() {
    if (Traffic::TrafficManager* manager = theTrafficManager.Get()) {
        manager->AddPedestrian();
    }
}

void CameraMove::Update() {
    engine::Transform* camera = theCamera.Get();
    if (camera == nullptr) {
        return;
    }
    // At the default speed a frame of 0.02 s gives a step of 1.5 units, and 0.75 up or down.
    const float step = speed * engine::Time::deltaTime();
    // Held directions add up, so two opposite ones cancel.
    const struct {
        bool held;
        glm::vec3 offset;
    } moves[] = {
        {up, {0.0f, step * 0.5f, 0.0f}}, {down, {0.0f, -step * 0.5f, 0.0f}},
        {left, {-step, 0.0f, 0.0f}},     {right, {step, 0.0f, 0.0f}},
        {forward, {0.0f, 0.0f, step}},   {back, {0.0f, 0.0f, -step}},
    };
    // Offsets are not normalised: two held directions at right angles, say left and forward, move
    // it about 1.41 times as far.
    for (const auto& move : moves) {
        if (move.held) {
            camera->Translate(move.offset, engine::Space::World);
        }
    }
}
