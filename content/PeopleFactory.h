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
    // The drivers of the garage, one template per look: the one above first, then a driver in a
    // white shirt and peaked cap and one in a red uniform with short hair.
    static std::vector<Traffic::AnimatedPerson*> DriverTemplates();

private:
    // What a figure wears on its head.
    enum class Headwear { Cap, Hair };

    static engine::GameObject* Figure(const char* name, glm::vec4 shirt, glm::vec4 trousers,
                                      glm::vec4 skin, float height);
    static Traffic::AnimatedPerson* Driver(engine::GameObject& figure);
    // Puts `headwear` in `color` on the head of a figure `height` tall, moving with its body.
    static void Dress(engine::GameObject& figure, Headwear headwear, glm::vec4 color, float height);
};
