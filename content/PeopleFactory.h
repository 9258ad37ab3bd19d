#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/PersonClips.h"
#include "engine/object/Ref.h"

class Passenger;
namespace Traffic {
class AnimatedPerson;
class TrafficClass;
}  // namespace Traffic
namespace engine {
class GameObject;
}

// The people of the game, built from rounded shapes: a body with shoulders, a neck and a head
// (hair or a cap for some), two arms with hands and two legs with shoes, and their clips (see
// PersonClips).
//
// A figure is "Body" (bobbed and lowered by the clips) holding "Torso", "Head", the headwear,
// "Left Arm" and "Right Arm" (each turning at its shoulder), and "Left Leg" and "Right Leg"
// (each turning at its hip) beside it under the root.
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

    // How far sitting lowers the body and the hips, metres.
    static constexpr float kSitDrop = PersonClips::kSitDrop;

private:
    // What a figure wears on its head.
    enum class Headwear { None, ShortHair, LongHair, Bun, Cap };

    struct Look {
        const char* name;
        glm::vec4 shirt, trousers, skin;
        float height;
        Headwear headwear = Headwear::None;
        glm::vec4 headwearColor{0.2f, 0.14f, 0.1f, 1.0f};
        bool shortSleeves = false;
        glm::vec4 shoes{0.1f, 0.09f, 0.09f, 1.0f};
    };

    static engine::GameObject* Figure(const Look& look);
    static void Headgear(engine::GameObject& body, const Look& look, glm::vec3 head);
    static Traffic::AnimatedPerson* Driver(engine::GameObject& figure, float height);
};
