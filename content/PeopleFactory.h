#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"

class Passenger;
namespace Traffic {
class AnimatedPerson;
class TrafficClass;
}  // namespace Traffic
namespace engine {
class GameObject;
}

// The people of the game, built from simple shapes: a body, a head and two legs that the clips
// swing (idle, walk, sit down, sit; the pedestrians also walk in panic and run).
class PeopleFactory {
public:
    // Passenger templates in the template store, one per look.
    static std::vector<engine::Ref<Passenger>> PassengerTemplates();
    // Pedestrian templates in the template store, one per look, walking the pavement lines.
    static std::vector<engine::Ref<Traffic::TrafficClass>> PedestrianTemplates();
    // Walking pace on the pavements, scene units per second.
    static constexpr float kWalkingSpeed = 1.4f;
    // The driver figure's template.
    static Traffic::AnimatedPerson* DriverTemplate();

private:
    static engine::GameObject* Figure(const char* name, glm::vec4 shirt, glm::vec4 trousers,
                                      glm::vec4 skin, float height);
};
