#include "customization/CustomizationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomizationFixture.h"
#include "flow/SaveScore.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class CustomizationManagerTest : public CustomizationTest {
protected:
    // Drivers with these unlock flags and buses with two paints each, locked where asked.
    CustomizationManager* MakeManager(const std::vector<bool>& driverFlags,
                                      const std::vector<bool>& carFlags) {
        CustomizationManager* manager = CustomizationManager::Instance();
        for (bool unlocked : driverFlags) {
            manager->drivers.push_back(&MakeDriver(unlocked));
        }
        for (bool unlocked : carFlags) {
            manager->carData.push_back(&MakeCar(2, unlocked));
        }
        return manager;
    }

    static std::vector<bool> DriverFlags(const CustomizationManager& manager) {
        std::vector<bool> flags;
        for (const DriverCustomization* driver : manager.Drivers()) {
            flags.push_back(driver->Unlocked);
        }
        return flags;
    }

    static std::vector<bool> CarFlags(const CustomizationManager& manager) {
        std::vector<bool> flags;
        for (const CarCustomization* car : manager.CarData()) {
            flags.push_back(car->Unlocked);
        }
        return flags;
    }
};

}  // namespace

TEST_F(CustomizationManagerTest, TypeOfCustomizationKeepsItsNumbers) {
    using Type = CustomizationManager::TypeOfCustomization;
    EXPECT_EQ(static_cast<int>(Type::None), 0);
    EXPECT_EQ(static_cast<int>(Type::Driver), 1);
    EXPECT_EQ(static_cast<int>(Type::Car), 2);
    EXPECT_EQ(static_cast<int>(Type::Paint), 3);
    EXPECT_EQ(static_cast<int>(Type::Wheels_Color), 7);
}

TEST_F(CustomizationManagerTest, SaveStringJoinsSelectionsDriversAndBuses) {
    CustomizationManager* manager = MakeManager({true, true, false}, {true, true});
    manager->SetSelectedCar(1);
    manager->carData[1]->carPaints[1].Unlocked = true;
    manager->carData[1]->SetCurrentCarPaintIndex(1);
    EXPECT_EQ(manager->GetCustomizationsSaveString(), "0@1-1-0@1@|0>1>0||||||-|1>1>1||||||");
    EXPECT_EQ(manager->GetDriverSaveString(), "1-1-0");
    EXPECT_EQ(manager->GetCarSaveString(), "|0>1>0||||||-|1>1>1||||||");
}

TEST_F(CustomizationManagerTest, SaveStringRoundTripsIntoTheAuthoredState) {
    const std::string saved = "2@0-1-1@1@|1>1>1||||||-|0>1>0||||||";
    CustomizationManager* manager = MakeManager({true, false, false}, {true, false});
    manager->SetCustomizationsSaveData(saved);
    EXPECT_EQ(manager->SelectedDriver(), 2);
    EXPECT_EQ(manager->SelectedCar(), 1);
    EXPECT_EQ(DriverFlags(*manager), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(CarFlags(*manager), (std::vector<bool>{true, true}));
    EXPECT_EQ(manager->carData[0]->CurrentCarPaintIndex(), 1);
    EXPECT_TRUE(manager->carData[0]->CarPaints()[1].Unlocked);
    EXPECT_EQ(manager->CurrentCar(), nullptr);  // Initialize takes the current ones
    EXPECT_EQ(manager->GetCustomizationsSaveString(), saved);
}

TEST_F(CustomizationManagerTest, StringWithoutFourFieldsChangesNothing) {
    for (const std::string bad : {"", "0@1-1@0", "0@1-1@0@|0>1>0||||||@1", "garbage"}) {
        SCOPED_TRACE(bad);
        engine::Engine::Shutdown();
        CustomizationManager* manager = MakeManager({true, false}, {true, false});
        manager->SetSelectedCar(1);
        const std::string before = manager->GetCustomizationsSaveString();
        LogCapture log;
        manager->SetCustomizationsSaveData(bad);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "String Array was not 4, save string is: " + bad));
        EXPECT_EQ(manager->GetCustomizationsSaveString(), before);
    }
}

TEST_F(CustomizationManagerTest, PiecesBeyondOrShortOfTheListsAreHandled) {
    struct Case {
        const char* name;
        std::string saveString;
        std::vector<bool> drivers;
        std::vector<bool> cars;
        int selectedDriver;
        int selectedCar;
    };
    // Authored: drivers {1, 0, 1}, buses {1, 0, 1}.
    const Case cases[] = {
        {"more pieces",
         "1@0-1-0-1-1@2@|0>1>1||||||-|0>1>1||||||-|0>1>1||||||-|0>1>1||||||",
         {false, true, false},
         {true, true, true},
         1,
         2},
        {"fewer pieces", "0@0@0@|0>1>1||||||", {false, false, true}, {true, false, true}, 0, 0},
        {"locked bus in the middle",
         "0@1-1-1@0@|0>1>0||||||--|0>1>0||||||",
         {true, true, true},
         {true, false, true},
         0,
         0},
        {"pieces that do not parse", "x@1-y-@z@", {true, false, false}, {true, false, true}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        CustomizationManager* manager = MakeManager({true, false, true}, {true, false, true});
        LogCapture log;
        manager->SetCustomizationsSaveData(c.saveString);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(DriverFlags(*manager), c.drivers);
        EXPECT_EQ(CarFlags(*manager), c.cars);
        EXPECT_EQ(manager->SelectedDriver(), c.selectedDriver);
        EXPECT_EQ(manager->SelectedCar(), c.selectedCar);
    }
}

TEST_F(CustomizationManagerTest, LockedBusLeavesAnEmptyPieceThatReadsBackLocked) {
    CustomizationManager* manager = MakeManager({true}, {true, false, true});
    const std::string saved = manager->GetCustomizationsSaveString();
    EXPECT_EQ(saved, "0@1@0@|0>1>0||||||--|0>1>0||||||");
    engine::Engine::Shutdown();
    cars.clear();
    drivers.clear();
    CustomizationManager* loaded = MakeManager({false}, {false, false, false});
    loaded->SetCustomizationsSaveData(saved);
    EXPECT_EQ(CarFlags(*loaded), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(loaded->GetCustomizationsSaveString(), saved);
}

TEST_F(CustomizationManagerTest, InitializeTakesTheSelectedBusAndDriver) {
    CustomizationManager* manager = MakeManager({true, true}, {true, true, true});
    manager->SetCustomizationsSaveData("1@1-1@2@|0>1>0||||||-|0>1>0||||||-|0>1>0||||||");
    manager->Initialize();
    EXPECT_EQ(manager->CurrentDriver(), manager->drivers[1]);
    EXPECT_EQ(manager->CurrentCar(), manager->carData[2]);
    EXPECT_EQ(manager->DriverLength(), 2);
    EXPECT_EQ(manager->CarDataLength(), 3);
}

TEST_F(CustomizationManagerTest, InitializeFallsBackToTheFirstEntryForASelectionOutsideTheList) {
    CustomizationManager* manager = MakeManager({true, true}, {true, true});
    manager->SetCustomizationsSaveData("5@1-1@-1@|0>1>0||||||-|0>1>0||||||");
    LogCapture log;
    manager->Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(manager->SelectedDriver(), 0);
    EXPECT_EQ(manager->SelectedCar(), 0);
    EXPECT_EQ(manager->CurrentDriver(), manager->drivers[0]);
    EXPECT_EQ(manager->CurrentCar(), manager->carData[0]);
}

TEST_F(CustomizationManagerTest, EmptyListsGiveNoCurrentBusOrDriver) {
    CustomizationManager* manager = CustomizationManager::Instance();
    LogCapture log;
    manager->Initialize();
    EXPECT_EQ(manager->CurrentCar(), nullptr);
    EXPECT_EQ(manager->CurrentDriver(), nullptr);
    EXPECT_EQ(manager->GetCustomizationsSaveString(), "0@@0@");
    manager->SetCustomizationsSaveData("0@@0@");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(CustomizationManagerTest, PurchasedStateReachesTheStoreThroughTheSave) {
    CustomizationManager* manager = MakeManager({true, false}, {true, false});
    manager->drivers[1]->Unlocked = true;
    manager->carData[1]->Unlocked = true;
    manager->carData[0]->carPaints[1].Unlocked = true;
    SaveScore::Instance()->SaveCustomizationData();
    EXPECT_EQ(engine::Store::Current().GetString("CustomizationSaveData"),
              "0@1-1@0@|0>1>1||||||-|0>1>0||||||");
}
