#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// Everything that makes one bus of the garage what it is: the body's measures, its wheels, seats,
// door, views and driving figures. Metres in the bus's frame: +Z forward, +X to the right (the
// door side), the origin at the centre of mass 0.65 m above the road, so every bus rides at the
// same height and stands where a stop or the garage's stand puts it.
struct BusDesign {
    // One axle: where along the bus, and whether its wheels steer. Front to rear; the first two
    // axles are the main ones the controller drives and steers, any further one only rolls.
    struct Axle {
        float z = 0.0f;
        bool steers = false;
    };

    // One camera view that trails the bus.
    struct TrailingView {
        glm::vec3 point{0.0f};  // followed and looked at
        float distance = 0.0f;
        float height = 0.0f;
        glm::vec3 arrowOffset{0.0f};
    };

    // A colour the garage offers, and its price in gold.
    struct Paint {
        glm::vec4 color{1.0f};
        int cost = 0;
    };

    // The road lies this far below every bus's origin.
    static constexpr float kRideHeight = 0.65f;

    std::string name;
    std::string routeText;  // on the sign above the windscreen

    // In the garage: the price, whether the player owns the bus from the start, and its paints;
    // the first paint is owned with the bus, the others are bought.
    int price = 0;
    bool ownedFromStart = false;
    std::vector<Paint> paints;

    // The shell. The walls are thin slabs, so the windows can be real openings.
    float halfWidth = 1.25f;
    float nose = 6.0f;
    float tail = -6.0f;
    float wall = 0.06f;
    float skirtBottom = 0.2f;
    float bodyBottom = 0.65f;  // where the paint starts; the dark skirt below it
    float floor = 0.25f;
    float sill = 1.75f;  // bottom of the side windows
    float windscreenBottom = 1.1f;
    float windscreenHalfWidth = 1.1f;
    float rearWindowBottom = 1.95f;
    float rearWindowHalfWidth = 1.0f;
    float header = 2.75f;  // top of every window
    float roofTop = 3.05f;
    // Posts between the side windows, by their middle; on the door side those in the doorway
    // are left out.
    std::vector<float> pillars;
    float pillarWidth = 0.12f;
    // Wheel arches over the tyres inside the body: from `archInner` out to the wall, up to
    // `archTop`, `archHalfLength` either side of each axle.
    float archInner = 0.95f;
    float archTop = 0.42f;
    float archHalfLength = 0.6f;

    // The door's opening on the right side, and how far the door moves when it opens.
    float doorRear = 4.0f;
    float doorFront = 5.2f;
    float doorTop = 2.4f;
    glm::vec3 doorSlide{0.15f, 0.0f, 1.1f};

    // Wheels: the vehicle's rays start at `connectionHeight`; a tyre `wheelRadius` round and
    // `tyreWidth` wide stands `track` either side of the middle.
    std::vector<Axle> axles;
    float track = 1.05f;
    float wheelRadius = 0.5f;
    float tyreWidth = 0.36f;
    float connectionHeight = 0.3f;
    float suspensionRestLength = 0.45f;

    // Seats in rows across the bus, the aisle in the middle.
    int seatRows = 6;
    float firstRowZ = 3.0f;
    float rowPitch = 1.3f;
    std::vector<float> seatColumns{-0.85f, -0.4f, 0.4f, 0.85f};
    float seatWidth = 0.4f;
    glm::vec2 driverSeat{-0.6f, 5.0f};  // x and z, on the floor

    // Views and the direction arrow above the roof.
    TrailingView farView;
    TrailingView nearView;
    glm::vec3 arrowAt{0.0f};

    // Looks.
    glm::vec4 seatColor{0.2f, 0.3f, 0.55f, 1.0f};
    glm::vec4 decalInk{0.1f, 0.1f, 0.12f, 0.9f};  // the decals' colour over the paint

    // Driving (the vehicle controller's tuning).
    float mass = 12000.0f;
    float maxMotorTorque = 5000.0f;
    float reverseTorque = 3500.0f;
    float brake = 22000.0f;
    float topSpeed = 20.0f;
    float maxSteerAngle = 45.0f;
    float steerAngleAtTopSpeed = 8.0f;
    float suspensionStiffness = 350000.0f;
    float suspensionDamping = 35000.0f;

    // The three buses of the garage, in its order.
    static BusDesign CityBus();
    static BusDesign LongBus();
    static BusDesign Minibus();

    float length() const { return nose - tail; }
    // Where a point of the painted sides lands on a decal: u from the tail to the nose, v from the
    // paint's lower edge to the window tops. Every other painted face takes kPlainUv, a spot that
    // each decal leaves clear.
    glm::vec2 SideUv(float z, float y) const {
        return {(z - tail) / length(), (y - bodyBottom) / (header - bodyBottom)};
    }
    static constexpr glm::vec2 kPlainUv{0.5f, 1.0f};
    float doorMiddle() const { return (doorRear + doorFront) * 0.5f; }
};
