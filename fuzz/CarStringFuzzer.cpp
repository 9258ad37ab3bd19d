// One bus's piece of the customisation string ("<plate>|<paint>|...|<neon>") as read from the
// save, then the bus created with what was read, as a level creates it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "FuzzWorld.h"
#include "customization/CarCustomization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::BeginInput();
    {
        FuzzWorld world;
        CarCustomization& bus = *world.Buses().front();
        bus.SetDataAccordingToSaveString(FuzzHarness::Text(data, size));
        FuzzHarness::Require(bus.QuickInstantiateCar() != nullptr, "a saved bus can be created");
        const std::string written = bus.GetSaveString();

        FuzzWorld next;
        CarCustomization& copy = *next.Buses().front();
        copy.SetDataAccordingToSaveString(written);
        FuzzHarness::Require(copy.GetSaveString() == written,
                             "a written bus string reads back the same");
    }
    FuzzHarness::EndInput();
    return 0;
}
