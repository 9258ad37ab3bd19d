/*
 * Turns the garage's bus designs and driver looks into the entries the garage offers. Build()
 * takes every design through the same steps: the builder makes the car, BusOptions fills the
 * entry's lists, then sounds and a wheel colour are set. The two member lists own the entries, and
 * Buses() and Drivers() lend out plain pointers in list order, empty before the first Build().
 */
#include "content/BusFactory.h"

#include <iterator>

#include "content/BusOptions.h"
#include "content/PeopleFactory.h"
#include "content/SoundBank.h"
#include "customization/CarCustomization.h"
#include "customization/DriverCustomization.h"
#include "level/BusSounds.h"
#include "level/CarController.h"
#include "traffic/AnimatedPerson.h"

namespace {

constexpr const char* kDriverNames[] = {"Sam", "Jo", "Max"};
// Names and prices are read by the same index, so a driver added to one list alone stops the
// compile.
static_assert(std::size(kDriverNames) == std::size(BusFactory::kDriverCosts));

// What the driver hears of the bus: engine, doors, brakes and horn.
void AddSounds(CarController& car) {
    const SoundBank& sounds = SoundBank::Shared();
    auto* bus = car.gameObject().AddComponent<BusSounds>();
    bus->engineClip = sounds.engineLoop;
    bus->doorOpenClip = sounds.doorOpen;
    bus->doorCloseClip = sounds.doorClose;
    bus->brakeClip = sounds.brakeSqueal;
    bus->hornClip = sounds.busHorn;
}

}  // namespace

// Defined here, where both customization types are complete; the header merely declares them, and
// destroying the unique_ptr lists needs the full types.
BusFactory::BusFactory() = default;

BusFactory::~BusFactory() = default;

std::vector<BusDesign> BusFactory::Designs() {
    return {BusDesign::CityBus(), BusDesign::LongBus(), BusDesign::Minibus()};
}

void BusFactory::Build() {
    // This destroys the earlier entries, so pointers taken from Buses() or Drivers() before a
    // rebuild must be fetched again.
    buses_.clear();
    drivers_.clear();
    const std::vector<BusDesign> designs = Designs();
    for (const BusDesign& design : designs) {
        auto bus = std::make_unique<CarCustomization>();
        bus->nameOfTheCar = design.name;
        bus->carCost = design.price;
        bus->Unlocked = design.ownedFromStart;
        CarController* car = BusBuilder(design).Build();
        bus->carPrefab = car;
        BusOptions(design).Fill(*bus);
        // The small bus can also be had by following the social page.
        bus->UnlockableByLikingFacebook = &design == &designs.back();
        AddSounds(*car);
        // The wheel colour tints the tyres' own colour; left clear, it would make them invisible
        // until the garage first resets the bus.
        bus->SetCurrentWheelColor(engine::Color::White);
        buses_.push_back(std::move(bus));
    }

    const std::vector<Traffic::AnimatedPerson*> looks = PeopleFactory::DriverTemplates();
    // The shorter list ends the loop: two looks would give two drivers, and a fourth look would be
    // ignored.
    for (size_t k = 0; k < looks.size() && k < std::size(kDriverCosts); ++k) {
        auto driver = std::make_unique<DriverCustomization>();
        driver->driver = looks[k];
        driver->driverCost = kDriverCosts[k];
        driver->nameOfTheDriver = kDriverNames[k];
        driver->Unlocked = kDriverCosts[k] == 0;
        drivers_.push_back(std::move(driver));
    }
}

std::vector<CarCustomization*> BusFactory::Buses() const {
    std::vector<CarCustomization*> result;
    for (const auto& bus : buses_) {
        result.push_back(bus.get());
    }
    return result;
}

std::vector<DriverCustomization*> BusFactory::Drivers() const {
    std::vector<DriverCustomization*> result;
    for (const auto& driver : drivers_) {
        result.push_back(driver.get());
    }
    return result;
}
