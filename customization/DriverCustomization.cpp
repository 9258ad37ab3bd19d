#include "customization/DriverCustomization.h"

#include "core/IntegerParser.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/Objects.h"

engine::GameObject* DriverCustomization::InstantiateDriver() const {
    // Resolved through the handle, so the person's class need not be complete here.
    auto* person = dynamic_cast<engine::Component*>(engine::Object::Resolve(driver.Id()));
    if (person == nullptr) {
        engine::Log::Error("Driver has no character template to create");
        return nullptr;
    }
    return engine::Instantiate(person->gameObject());
}

std::string DriverCustomization::GetSaveString() const {
    return boolToString(Unlocked);
}

void DriverCustomization::SetDataAccordingToSaveString(std::string_view saveString) {
    Unlocked = stringToBool(saveString);
}

std::string DriverCustomization::boolToString(bool theBool) {
    return theBool ? "1" : "0";
}

bool DriverCustomization::stringToBool(std::string_view theString) {
    return IntegerParser::TryParse(theString) == 1;
}
