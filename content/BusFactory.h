#pragma once

#include <memory>
#include <vector>

class CarCustomization;
class DriverCustomization;

// The buses and drivers of the garage: the city bus template built from simple shapes (body,
// windows, wheels, doors, seats, view points, boarding path, direction arrow, licence plates)
// with its paints, and the driver. Owns the assets for the life of the program.
class BusFactory {
public:
    // The collision layer of every bus.
    static constexpr int kBusLayer = 14;
    BusFactory();
    ~BusFactory();
    BusFactory(const BusFactory&) = delete;
    BusFactory& operator=(const BusFactory&) = delete;

    // Builds the templates; call once the template store may be filled (after a shutdown, again).
    void Build();

    std::vector<CarCustomization*> Buses() const;
    std::vector<DriverCustomization*> Drivers() const;

    // Seats in the city bus.
    static constexpr int kSeats = 24;

private:
    std::vector<std::unique_ptr<CarCustomization>> buses_;
    std::vector<std::unique_ptr<DriverCustomization>> drivers_;
};
