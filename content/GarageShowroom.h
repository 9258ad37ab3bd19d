#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The garage's room, away from the menu's street: a floor with a turntable for the bus, a spot
// for the driver beside it, walls, and a camera rig the player turns by dragging. The rig starts
// switched off; the garage switches it on while it shows.
class GarageShowroom {
public:
    struct Parts {
        engine::Transform* carHolder = nullptr;
        engine::Transform* driverHolder = nullptr;
        engine::GameObject* cameraRig = nullptr;
    };

    static Parts Build(engine::Scene& scene);
};
