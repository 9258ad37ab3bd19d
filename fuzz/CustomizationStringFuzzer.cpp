// The customisation string ("<driver>@<drivers>@<bus>@<buses>") as read from the save, then the
// start-up that takes the saved bus and driver as current, with buses and drivers of the shipped
// shape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "FuzzWorld.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizationManager.h"

namespace {

CustomizationManager& ManagerWith(const FuzzWorld& world) {
    CustomizationManager* manager = CustomizationManager::Instance();
    manager->carData = world.Buses();
    manager->drivers = world.Drivers();
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    {
        FuzzWorld world;
        CustomizationManager& manager = ManagerWith(world);
        manager.SetCustomizationsSaveData(FuzzHarness::Text(data, size));
        manager.Initialize();
        FuzzHarness::Require(manager.CurrentCar() != nullptr && manager.CurrentDriver() != nullptr,
                             "start-up takes a bus and a driver that exist");
        FuzzHarness::Require(manager.CurrentCar()->QuickInstantiateCar() != nullptr,
                             "the current bus can be created");
        const std::string written = manager.GetCustomizationsSaveString();

        // The next launch reads what this one writes and ends up with the same choices.
        FuzzHarness::EndInput();
        FuzzHarness::BeginInput();
        FuzzWorld next;
        CustomizationManager& reread = ManagerWith(next);
        reread.SetCustomizationsSaveData(written);
        reread.Initialize();
        FuzzHarness::Require(reread.GetCustomizationsSaveString() == written,
                             "a written customisation string reads back the same");
    }
    FuzzHarness::EndInput();
    return 0;
}
