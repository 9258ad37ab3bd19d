#pragma once

#include <memory>
#include <vector>

class CarCustomization;
class DriverCustomization;
class LevelPack;

// The shipped shape of the game's assets, built by hand so that an input costs microseconds, not
// the milliseconds of the real content: three packs of five levels (the first level of each
// unlocked), one bus with four paints (the first owned) on a template that takes paint, and one
// driver. Build it after the input's world has been reset; it outlives that world safely.
class FuzzWorld {
public:
    FuzzWorld();
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    std::vector<LevelPack*> Packs() const;
    std::vector<CarCustomization*> Buses() const;
    std::vector<DriverCustomization*> Drivers() const;

private:
    std::vector<std::unique_ptr<LevelPack>> packs_;
    std::vector<std::unique_ptr<CarCustomization>> buses_;
    std::vector<std::unique_ptr<DriverCustomization>> drivers_;
};
