#pragma once

#include <memory>
#include <vector>

#include "content/BusBuilder.h"
#include "content/BusDesign.h"

class CarCustomization;
class DriverCustomization;

// The buses and drivers of the garage: the city bus, a long three-axle bus and a minibus, each a
// template built from its BusDesign with its option lists, and three drivers. Owns the assets for
// the life of the program.
class BusFactory {
public:
    // The collision layer of every bus.
    static constexpr int kBusLayer = BusBuilder::kBusLayer;
    // The buses' places in the garage's list.
    static constexpr int kCityBus = 0;
    static constexpr int kLongBus = 1;
    static constexpr int kMinibus = 2;

    BusFactory();
    ~BusFactory();
    BusFactory(const BusFactory&) = delete;
    BusFactory& operator=(const BusFactory&) = delete;

    // Builds the templates; call once the template store may be filled (after a shutdown, again).
    void Build();

    std::vector<CarCustomization*> Buses() const;
    std::vector<DriverCustomization*> Drivers() const;

    // What the buses are built from, in the garage's order.
    static std::vector<BusDesign> Designs();

    // Seats in the city bus.
    static constexpr int kSeats = 24;
    // Prices of the drivers in the garage's order; the first one is owned from the start.
    static constexpr int kDriverCosts[] = {0, 600, 900};

private:
    std::vector<std::unique_ptr<CarCustomization>> buses_;
    std::vector<std::unique_ptr<DriverCustomization>> drivers_;
};
