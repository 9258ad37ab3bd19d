/*
 * Checks that GameContent::Load holds a level's passengers, added up over its legs, against the
 * seats of the bus: a full bus loads, and one rider more is refused with a message naming the
 * level, the pack and the bus.
 */
#include "content/GameContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/BusFactory.h"
#include "customization/CarCustomization.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;

namespace {

// The shipped data with one pack whose only level carries `riders` passengers over two legs.
std::string FolderWithRiders(const fs::path& folder, int riders) {
    fs::create_directories(folder);
    for (const char* name : {"difficulties.json", "city.json", "grid.json", "missions.json"}) {
        // Overwriting is needed because both cases write into the same folder.
        fs::copy_file(fs::path(LevelCatalog::DefaultFolder()) / name, folder / name,
                      fs::copy_options::overwrite_existing);
    }
    // Shares the riders out so that neither leg is too many alone: 25 become 12 and 13, both under
    // the 24 seats, and only their sum can be refused.
    const int first = riders / 2;
    std::ofstream(folder / "packs.json")
        << R"({"packs":[{"name":"Crowd","color":[1,1,1,1],"levels":[{"name":"Rush Hour",)"
        << R"("weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":)" << first
        << R"(,"time":0},{"stop":"Library","passengers":)" << riders - first
        << R"(,"time":60}]}]}]})";
    return folder.string();
}

}  // namespace

TEST(GameContent, RefusesALevelWhosePassengersOutnumberTheSeats) {
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-content-" + std::to_string(::getpid()));
    struct Case {
        int riders;
        bool loads;
    };
    for (const Case c : {Case{BusFactory::kSeats, true}, Case{BusFactory::kSeats + 1, false}}) {
        // Each case starts from an engine that is shut down; the content of the round before is
        // already destroyed by then.
        engine::Engine::Shutdown();
        GameContent content;
        std::string error;
        EXPECT_EQ(content.Load(FolderWithRiders(folder, c.riders), error), c.loads) << c.riders;
        if (!c.loads) {
            EXPECT_EQ(error,
                      "packs.json: level \"Rush Hour\" of pack \"Crowd\" carries 25 "
                      "passengers, but the bus \"" +
                          content.Buses().Buses().front()->NameOfTheCar() + "\" has only 24 seats");
        }
    }
    engine::Engine::Shutdown();
    fs::remove_all(folder);
}
