#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Traffic {
class AnimatedPerson;
}

// One driver character the player can own and seat in the bus.
class DriverCustomization {
public:
    engine::Ref<Traffic::AnimatedPerson> driver;  // the character template
    int32_t driverCost = 0;
    bool Unlocked = false;
    std::string nameOfTheDriver;  // shown in the garage

    const engine::Ref<Traffic::AnimatedPerson>& Driver() const { return driver; }
    int32_t DriverCost() const { return driverCost; }

    // A new copy of the driver's object; nullptr when the asset has no template.
    engine::GameObject* InstantiateDriver() const;
    // The same, returning the copy's animated person. A template so that this header needs only
    // the person's declaration; callers that include the person's header get the default.
    template <class Person = Traffic::AnimatedPerson>
    Person* InstantiateDriverClass() const {
        engine::GameObject* copy = InstantiateDriver();
        return copy != nullptr ? copy->GetComponent<Person>() : nullptr;
    }

    // "1" when owned, else "0".
    std::string GetSaveString() const;
    // Owned exactly when the text reads as the integer 1.
    void SetDataAccordingToSaveString(std::string_view saveString);

    static std::string boolToString(bool theBool);
    static bool stringToBool(std::string_view theString);
};
