#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "traffic/TrafficClass.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collision;
struct RaycastHit;
class Rigidbody;
}  // namespace engine

namespace Traffic {

class TrafficLight;

// A car on the car lines: brakes to a standstill before a red light and accelerates at green,
// halts behind an obstacle it looks for once a second (sometimes honking at it), and stays
// wrecked once the bus runs into it.
class TrafficCar : public engine::ComponentBase<TrafficCar, TrafficClass> {
public:
    // The collision layers whose objects block a car: 9 and 14.
    static constexpr int kObstacleLayerMask = 0x4200;
    // Long enough that a wrecked car never looks for obstacles again before it is reused.
    static constexpr float kWreckedCheckDelay = 100000.0f;
    // Metres a car's look reaches beyond a second's travel from its nose, so it halts short of
    // what it sees rather than against it.
    static constexpr float kStandOff = 2.0f;

    // The light volumes the car is inside, in order of entry.
    std::vector<engine::Ref<TrafficLight>> currentTrafficLights;
    engine::Ref<TrafficLight> currentStoppingForTrafficLight;
    bool stoppingForLight = false;
    std::shared_ptr<engine::AudioClip> hornSound;  // no horn without one
    float chanceOfHornSound = 0.5f;
    engine::Ref<engine::AudioSource> myAudioSource;  // made at the first honk
    float timeTillNextRayCast = 1.0f;
    float baseTimetillNextRaycast = 1.0f;
    float speedIncreasePerSecond = 25.0f;
    float baseSpeedIncreasePerSecond = std::numeric_limits<float>::infinity();
    float targetSpeed = 0.0f;
    engine::Ref<engine::Rigidbody> myRigidBody;
    // The car whose body the last obstacle check hit, if it was a car.
    engine::Ref<TrafficCar> blockedBy;

    void Initialize(WayPoint* _startWayPoint, engine::Transform* _playerCar,
                    TrafficManager* _theTrafficManager) override;
    void TrafficUpdate() override;
    // Looks one second's travel ahead; true when something blocks the way.
    bool CheckForObstacles();
    // What the look ahead (a second's travel beyond the nose, along the line the car follows)
    // meets now, into `seen`; false when the way is clear.
    bool LookAhead(engine::RaycastHit& seen) const;
    void EnteredTrafficLight(TrafficLight* light);
    void LeftTrafficLight(TrafficLight* light);
    void ReachedEnd() override;
    void PrepareForPool() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    // A look ahead in legs: from where the last leg ended, the way it went, and the metres left.
    struct Sight {
        glm::vec3 from;
        glm::vec3 heading;
        float reach;
        // Looks on to `to`, or as far towards it as the reach goes.
        bool Look(glm::vec3 to, engine::RaycastHit& seen);
        // Looks straight on with what reach is left.
        bool LookOn(engine::RaycastHit& seen) const;
    };

    // Whether the chain of cars waiting one behind another from `from` leads to `car`.
    static bool WaitsFor(const TrafficCar& from, const TrafficCar& car);
    void UpdateTrafficLights();
    void UpdateSpeed();
    void SoundHorn();
};

}  // namespace Traffic
