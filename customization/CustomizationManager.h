#pragma once

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/TypeOfCustomization.h"

// The buses and drivers the player owns and has chosen. Until the garage exists it keeps the
// stored customisation string exactly as it was read, so a save is never lost or rewritten.
class CustomizationManager : public Singleton<CustomizationManager> {
public:
    using TypeOfCustomization = ::TypeOfCustomization;

    void Initialize() {}
    std::string GetCustomizationsSaveString() const { return savedString; }
    void SetCustomizationsSaveData(std::string_view saveString) { savedString = saveString; }

private:
    std::string savedString;
};
