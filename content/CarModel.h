#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

// What a traffic car looks like, built from shapes under its root: a rounded body with its
// bumpers, grille, plates, mirrors, door lines and wheel arches, a glass house leaning in over
// the doors with posts and a roof, seats and a driver behind the tinted glass, headlamps and tail
// lamps that glow at night, and four wheels with rims that a Traffic::WheelSpinner on the root
// rolls. The plain parts are one mesh coloured by its vertices, so a car is a few draw calls.
class CarModel {
public:
    // A car's proportions, in metres from its ground point (the middle of the road under it), its
    // nose towards +z.
    struct Look {
        const char* name;
        glm::vec4 paint;
        float length;
        float width;
        float bodyBottom;  // ground clearance
        float bodyTop;     // bonnet and boot height, where the windows begin
        float roofTop;
        float cabinRear;  // the cabin's back and front along z, at the window line
        float cabinFront;
        float wheelRadius;
        float axle;  // distance of each axle from the middle
        // How far the tops of the windscreen and of the rear window lie inside their lower edges.
        float frontRake;
        float rearRake;
        // The driver seen through the glass.
        glm::vec4 driverShirt;
        glm::vec4 driverSkin;
        bool taxiSign = false;
        // A van's load space: glass only round the cab, paint behind it.
        bool van = false;
    };

    // What every car shares: one material per kind of surface, so the cars of a street draw with
    // few state changes. Plain parts carry their colours in their vertices over a white material.
    struct Materials {
        std::shared_ptr<engine::Material> body, glass, headlights, tailLights, wheel;

        static Materials Make();
    };

    CarModel(const Look& look, const Materials& materials) : look_(look), materials_(materials) {}

    // Builds the car's looks and its wheel spinner under `car`.
    void Build(engine::GameObject& car) const;

private:
    const Look& look_;
    const Materials& materials_;
};
