#pragma once

#include "content/BusDesign.h"

class CarCustomization;
namespace engine {
class GameObject;
}

// The option lists of one bus: its paints (only the first owned), two decals, two roof
// accessories (nothing, or an air-conditioning pod), two wheel styles (a plain tyre, or one with
// a chrome hub) and two each of glass and neon. Only paints are bought in the garage; the other
// lists are owned, and their first entry is what a new bus shows.
class BusOptions {
public:
    explicit BusOptions(const BusDesign& design) : design_(design) {}

    void Fill(CarCustomization& bus) const;

    // Option prices beyond the first entry, in gold; the garage sells none of them yet.
    static constexpr int kDecalCost = 400;
    static constexpr int kRoofAccesoryCost = 600;
    static constexpr int kWheelCost = 500;
    static constexpr int kGlassCost = 300;
    static constexpr int kNeonCost = 700;

private:
    // A template in the template store whose root renderer is a tyre of this bus's size, lying
    // as the built-in tyre does once turned into place; with a chrome hub when `hub`.
    engine::GameObject* WheelTemplate(bool hub) const;
    // A low pod whose underside sits on the roof when it takes the roof slot's place.
    engine::GameObject* AirConditionerTemplate() const;

    const BusDesign& design_;
};
