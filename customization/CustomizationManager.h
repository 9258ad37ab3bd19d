#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/TypeOfCustomization.h"

class CarCustomization;
class DriverCustomization;

// The buses and drivers the player can own, which of them are owned and which are chosen, and the
// one customisation string that carries all of it to the save.
class CustomizationManager : public Singleton<CustomizationManager> {
public:
    using TypeOfCustomization = ::TypeOfCustomization;

    std::vector<DriverCustomization*> drivers;  // in garage order
    std::vector<CarCustomization*> carData;     // in garage order

    int32_t SelectedDriver() const { return selectedDriver; }
    void SetSelectedDriver(int32_t value) { selectedDriver = value; }
    DriverCustomization* CurrentDriver() const { return currentDriver; }
    void SetCurrentDriver(DriverCustomization* value) { currentDriver = value; }
    int32_t SelectedCar() const { return selectedCar; }
    void SetSelectedCar(int32_t value) { selectedCar = value; }
    CarCustomization* CurrentCar() const { return currentCar; }
    void SetCurrentCar(CarCustomization* value) { currentCar = value; }
    const std::vector<DriverCustomization*>& Drivers() const { return drivers; }
    const std::vector<CarCustomization*>& CarData() const { return carData; }
    // Counted on first use; the lists never change while the game runs.
    int32_t DriverLength() const;
    int32_t CarDataLength() const;

    // Takes the selected bus and driver as current, once the save has been read. A selection
    // outside its list falls back to entry 0.
    void Initialize();

    // "<selected driver>@<drivers>@<selected bus>@<buses>", the pieces joined by "-", for example
    // "0@1-1-0@1@|0>1>0||||||-|1>1>1||||||".
    std::string GetCustomizationsSaveString() const;
    // Reads a string of exactly four fields; anything else changes nothing. The current bus and
    // driver are left to Initialize.
    void SetCustomizationsSaveData(std::string_view saveString);

    std::string GetDriverSaveString() const;
    std::string GetCarSaveString() const;
    void SetDriverSaveData(std::string_view saveString);
    void SetCarSaveData(std::string_view saveString);

private:
    int32_t selectedDriver = 0;
    DriverCustomization* currentDriver = nullptr;
    mutable int32_t driverLength = -5;
    int32_t selectedCar = 0;
    CarCustomization* currentCar = nullptr;
    mutable int32_t carDataLength = -5;
};
