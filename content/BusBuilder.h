#pragma once

#include <memory>

#include "content/BusDesign.h"

class CarController;
class PartMesh;
class CustomizeBehaviour;
class PlayerVariables;
namespace engine {
class AnimationClip;
class AnimationPlayer;
class GameObject;
class RaycastVehicle;
}  // namespace engine

// Builds one bus template from its BusDesign: the shell and its fittings (lamps, mirrors,
// bumpers, headlights), the chassis and its ray-cast wheels, the licence plates and roof slot the
// options change, the sliding door, the seats, the way in, the camera views and the direction
// arrow, and the controller tuned for it. The inside's plain parts (seats, poles, dashboard) are
// one renderer, the outside's another.
class BusBuilder {
public:
    // The collision layer of every bus.
    static constexpr int kBusLayer = 14;

    explicit BusBuilder(const BusDesign& design) : design_(design) {}

    // The template in the template store, in its first paint, through its controller.
    CarController* Build() const;

private:
    // The door's player and its two clips.
    struct DoorParts {
        engine::AnimationPlayer* player = nullptr;
        std::shared_ptr<engine::AnimationClip> open;
        std::shared_ptr<engine::AnimationClip> close;
    };

    void Chassis(engine::GameObject& bus) const;
    void RouteSign(engine::GameObject& bus) const;
    void Wheels(engine::GameObject& bus, engine::RaycastVehicle& vehicle,
                CustomizeBehaviour& customize) const;
    void Plates(engine::GameObject& bus, CustomizeBehaviour& customize, PartMesh& details) const;
    DoorParts Door(engine::GameObject& bus) const;
    void Seats(engine::GameObject& bus, PlayerVariables& variables, PartMesh& interior) const;
    void BoardingPath(engine::GameObject& bus, PlayerVariables& variables) const;
    void Views(engine::GameObject& bus, PlayerVariables& variables) const;
    void Arrow(engine::GameObject& bus, PlayerVariables& variables) const;
    void Tune(CarController& car) const;

    const BusDesign& design_;
};
