#include "customization/CustomizationManager.h"

#include <algorithm>

#include "core/IntegerParser.h"
#include "core/TextSplit.h"
#include "customization/CarCustomization.h"
#include "customization/DriverCustomization.h"
#include "engine/log/Log.h"

namespace {

// A selection that names an entry of a list of `count`, else 0 (with a warning when the list has
// entries to choose from).
int32_t ValidSelection(int32_t selection, int32_t count, const char* what) {
    if (selection >= 0 && selection < count) {
        return selection;
    }
    if (count > 0) {
        engine::Log::Warning(std::string("Saved ") + what + " selection " +
                             std::to_string(selection) + " is outside the list of " +
                             std::to_string(count) + "; using entry 0");
    }
    return 0;
}

}  // namespace

int32_t CustomizationManager::DriverLength() const {
    if (driverLength < 0) {
        driverLength = static_cast<int32_t>(drivers.size());
    }
    return driverLength;
}

int32_t CustomizationManager::CarDataLength() const {
    if (carDataLength < 0) {
        carDataLength = static_cast<int32_t>(carData.size());
    }
    return carDataLength;
}

void CustomizationManager::Initialize() {
    selectedCar = ValidSelection(selectedCar, CarDataLength(), "bus");
    selectedDriver = ValidSelection(selectedDriver, DriverLength(), "driver");
    currentCar = CarDataLength() > 0 ? carData[static_cast<size_t>(selectedCar)] : nullptr;
    currentDriver = DriverLength() > 0 ? drivers[static_cast<size_t>(selectedDriver)] : nullptr;
}

std::string CustomizationManager::GetCustomizationsSaveString() const {
    return std::to_string(selectedDriver) + "@" + GetDriverSaveString() + "@" +
           std::to_string(selectedCar) + "@" + GetCarSaveString();
}

void CustomizationManager::SetCustomizationsSaveData(std::string_view saveString) {
    std::vector<std::string_view> fields = TextSplit::Split(saveString, '@');
    if (fields.size() != 4) {
        engine::Log::Error("String Array was not 4, save string is: " + std::string(saveString));
        return;
    }
    selectedDriver = IntegerParser::ParseOr(fields[0], 0);
    SetDriverSaveData(fields[1]);
    selectedCar = IntegerParser::ParseOr(fields[2], 0);
    SetCarSaveData(fields[3]);
}

std::string CustomizationManager::GetDriverSaveString() const {
    std::string result;
    for (int32_t i = 0; i < DriverLength(); ++i) {
        if (i > 0) {
            result += "-";
        }
        result += drivers[static_cast<size_t>(i)]->GetSaveString();
    }
    return result;
}

std::string CustomizationManager::GetCarSaveString() const {
    std::string result;
    for (int32_t i = 0; i < CarDataLength(); ++i) {
        if (i > 0) {
            result += "-";
        }
        result += carData[static_cast<size_t>(i)]->GetSaveString();
    }
    return result;
}

void CustomizationManager::SetDriverSaveData(std::string_view saveString) {
    std::vector<std::string_view> pieces = TextSplit::Split(saveString, '-');
    size_t count = std::min(pieces.size(), static_cast<size_t>(DriverLength()));
    for (size_t i = 0; i < count; ++i) {
        drivers[i]->SetDataAccordingToSaveString(pieces[i]);
    }
}

void CustomizationManager::SetCarSaveData(std::string_view saveString) {
    std::vector<std::string_view> pieces = TextSplit::Split(saveString, '-');
    size_t count = std::min(pieces.size(), static_cast<size_t>(CarDataLength()));
    for (size_t i = 0; i < count; ++i) {
        carData[i]->SetDataAccordingToSaveString(pieces[i]);
    }
}
