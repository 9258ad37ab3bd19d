// The whole shipped catalogue as a player gets it: three packs of routes growing from one leg to
// five, each in its own district, every stop on a street and facing along it, every route
// within the seats of the smallest bus of the garage, and all difficulties, weathers and times
// of day used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/BusFactory.h"
#include "content/CityLayout.h"
#include "customization/CarCustomization.h"
#include "engine/Engine.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelPack.h"
#include "level/ParkingSpotTrigger.h"
#include "level/PlayerVariables.h"
#include "tests/content/ShippedContent.h"

namespace fs = std::filesystem;

namespace {

// Checks the shipped catalogue from two sides: the authored JSON in packs.json and the packs,
// levels and buses built by loading the content. Each test starts with freshly loaded content and
// reads both through the fixture. The JSON serves where stop and district names are needed as
// authored, the built objects where seats, times, unlocking and placed bays are checked. Failures
// inside the loops carry the route's name through SCOPED_TRACE or the message where one is set.
class ShippedCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine state left by an earlier test has to go before the content is loaded into it.
        engine::Engine::Shutdown();
        content = LoadShippedContent();
        // A fatal failure here also keeps the test body from running, so the tests use content
        // without checking it again.
        ASSERT_NE(content, nullptr);
        std::ifstream in(fs::path(LevelCatalog::DefaultFolder()) / "packs.json");
        packs = nlohmann::json::parse(in).at("packs");
        // Only the counts are compared. It ties the two sides together, so a pack that is authored
        // but not built cannot slip past the tests that walk just one of them.
        ASSERT_EQ(packs.size(), content->Levels().Packs().size());
    }
    void TearDown() override {
        // Released by hand because the fixture's members outlive TearDown: left alone, the content
        // would be destroyed after the engine had shut down.
        content.reset();
        engine::Engine::Shutdown();
    }

    std::unique_ptr<GameContent> content;
    nlohmann::json packs;  // as authored, for what the catalogue does not keep
};

// Seats a passenger may take in `bus`.
size_t FreeSeats(const CarCustomization& bus) {
    const CarController* controller = bus.CarPrefab().Get();
    const PlayerVariables* seats =
        controller != nullptr ? controller->GetComponent<PlayerVariables>() : nullptr;
    if (seats == nullptr) {
        return 0;
    }
    return static_cast<size_t>(
        std::count_if(seats->PlacesToSit().begin(), seats->PlacesToSit().end(),
                      [](const PlayerVariables::PassengerSeat& seat) { return seat.Available; }));
}

}  // namespace

TEST_F(ShippedCatalog, ThreePacksOfRoutesGrowingFromOneLegToFive) {
    const auto shipped = content->Levels().Packs();
    ASSERT_EQ(shipped.size(), 3u);
    // Shared by all packs, so a route name used again in another pack is caught as well.
    std::set<std::string> names;
    for (size_t p = 0; p < shipped.size(); ++p) {
        const LevelPack& pack = *shipped[p];
        SCOPED_TRACE(pack.NameOfPack());
        // Open like the others: its first route open, each further one opened by a win.
        EXPECT_TRUE(pack.Unlocked);
        const auto& levels = pack.LevelsOfThisPack();
        // The fifth route, index 4, is the first with five legs, so a shorter pack would never
        // reach the full length.
        ASSERT_GE(levels.size(), 5u);
        // The expected number of stops follows from the index: route 0 has min(0, 4) + 2 = 2
        // stops, one leg; route 4 has 6 stops, five legs; later routes stay at 6.
        for (size_t l = 0; l < levels.size(); ++l) {
            const Level* level = levels[l].Get();
            ASSERT_NE(level, nullptr);
            SCOPED_TRACE(level->nameOfLevel);
            EXPECT_EQ(level->Unlocked, l == 0);
            // One stop to start from and one more leg each route, up to five.
            EXPECT_EQ(level->TheLevelParts().size(), std::min<size_t>(l, 4) + 2);
            EXPECT_TRUE(names.insert(level->nameOfLevel).second) << "two routes of one name";
            EXPECT_FALSE(level->descriptionOfLevel.empty());
            EXPECT_LE(level->descriptionOfLevel.size(), LevelCatalog::kMaxDescription);
        }
    }
}

TEST_F(ShippedCatalog, EveryStopOfARouteIsInTheCityOnAStreetFacingAlongIt) {
    const CityLayout& city = content->Levels().City();
    const auto areas = city.grid.Carriageways();
    for (const auto& pack : packs) {
        for (const auto& level : pack.at("levels")) {
            for (const auto& leg : level.at("legs")) {
                const std::string name = leg.at("stop").get<std::string>();
                SCOPED_TRACE(level.at("name").get<std::string>() + ": " + name);
                const CityLayout::Stop* stop = city.FindStop(name);
                // Fatal, since the stop is dereferenced below; an unknown name ends the whole
                // test, not just this leg.
                ASSERT_NE(stop, nullptr) << "no such stop in city.json";
                // A heading of the grid, along the street the bay lies on.
                const float heading = stop->heading;
                // Exact comparison works because these multiples of 90 have exact float values. An
                // equivalent angle such as 360 or -90 is refused.
                EXPECT_TRUE(heading == 0.0f || heading == 90.0f || heading == 180.0f ||
                            heading == 270.0f)
                    << heading;
                EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const GridLayout::Area& a) {
                    return a.Contains(stop->position);
                })) << "off the carriageway";
                // Degrees are measured from +Z towards +X: 0 faces (0, 0, 1) and 90 faces (1, 0,
                // 0).
                const float a = glm::radians(heading);
                const glm::vec3 facing{std::sin(a), 0.0f, std::cos(a)};
                const glm::vec3 ahead = stop->position + facing * 5.0f;
                const glm::vec3 aside = stop->position + GridLayout::RightOf(facing) * 6.0f;
                EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const GridLayout::Area& r) {
                    return r.Contains(ahead);
                })) << "its street does not go on the way it faces";
                // The point six units to the right must lie outside every carriageway, not just
                // the stop's own, so a bay whose right side opens onto a crossing street fails
                // too.
                EXPECT_FALSE(
                    std::any_of(areas.begin(), areas.end(),
                                [&](const GridLayout::Area& r) { return r.Contains(aside); }))
                    << "no kerb on its right";
            }
        }
    }
    // And the built levels stand their bays where the city puts them.
    for (const LevelPack* pack : content->Levels().Packs()) {
        for (const auto& ref : pack->LevelsOfThisPack()) {
            const auto& stops = content->Levels().StopNames(ref.Get());
            const auto& parts = ref->TheLevelParts();
            // Both lists are indexed by the same g below, so they must be equally long.
            ASSERT_EQ(stops.size(), parts.size());
            for (size_t g = 0; g < parts.size(); ++g) {
                const CityLayout::Stop* stop = city.FindStop(stops[g]);
                ASSERT_NE(stop, nullptr);
                ASSERT_TRUE(parts[g].TheParkingSpot);
                const glm::vec3 at = parts[g].TheParkingSpot->transform().position();
                // Only x and z are compared; the bay's height may differ from the city's.
                EXPECT_LT(glm::distance(glm::vec2(at.x, at.z),
                                        glm::vec2(stop->position.x, stop->position.z)),
                          0.01f)
                    << stops[g];
            }
        }
    }
}

TEST_F(ShippedCatalog, EachPackKeepsToADistrictOfItsOwn) {
    const CityLayout& city = content->Levels().City();
    std::set<std::string> districts;
    for (const auto& pack : packs) {
        ASSERT_TRUE(pack.contains("district")) << pack.at("name");
        const std::string district = pack.at("district").get<std::string>();
        EXPECT_TRUE(districts.insert(district).second) << district << " has two packs";
        for (const auto& level : pack.at("levels")) {
            for (const auto& leg : level.at("legs")) {
                const CityLayout::Stop* stop = city.FindStop(leg.at("stop").get<std::string>());
                ASSERT_NE(stop, nullptr);
                EXPECT_EQ(city.DistrictName(*stop), district) << stop->name;
            }
        }
    }
    // Districts of different looks, so the packs look different.
    std::set<GridLayout::Look> looks;
    // Equal looks collapse in the set: three districts sharing two looks give 2 against 3 and
    // fail. A pack's district that the grid does not have adds no look, so it also leaves the
    // count short.
    for (const GridLayout::District& d : city.grid.districts) {
        if (districts.count(d.name) != 0) {
            looks.insert(d.look);
        }
    }
    EXPECT_EQ(looks.size(), districts.size());
}

TEST_F(ShippedCatalog, EveryRouteFitsTheSmallestBusAndHasATimeForEachLeg) {
    // The starting value survives the loop only if there are no buses, which the check below it
    // catches; otherwise it would let any number of riders fit.
    size_t seats = SIZE_MAX;
    for (const CarCustomization* bus : content->Buses().Buses()) {
        ASSERT_NE(bus, nullptr);
        seats = std::min(seats, FreeSeats(*bus));
    }
    ASSERT_GT(seats, 0u);
    ASSERT_LT(seats, SIZE_MAX);
    for (const LevelPack* pack : content->Levels().Packs()) {
        for (const auto& ref : pack->LevelsOfThisPack()) {
            const Level& level = *ref;
            SCOPED_TRACE(level.nameOfLevel);
            size_t riders = 0;  // passengers never leave: they all ride at the end
            const auto& parts = level.TheLevelParts();
            for (size_t g = 0; g < parts.size(); ++g) {
                EXPECT_GE(parts[g].PassengersAtParkingSpot, 0);
                // The check above does not stop the loop, so a negative count is clamped: cast
                // directly, -1 would wrap to a huge size_t and upset the sum.
                riders += static_cast<size_t>(std::max(0, parts[g].PassengersAtParkingSpot));
                // The clock runs from the starting stop on, so only the legs after it have a
                // time, and the start's would only swell the route's total.
                if (g == 0) {
                    EXPECT_EQ(parts[g].TimeForThisLevelPart, 0.0f);
                } else {
                    EXPECT_GT(parts[g].TimeForThisLevelPart, 0.0f) << "leg " << g;
                }
            }
            // A route may fill the smallest bus to its last seat.
            EXPECT_LE(riders, seats);
        }
    }
}

TEST_F(ShippedCatalog, UsesEveryDifficultyWeatherAndTimeOfDay) {
    std::ifstream in(fs::path(LevelCatalog::DefaultFolder()) / "difficulties.json");
    const nlohmann::json difficulties = nlohmann::json::parse(in).at("difficulties");
    ASSERT_EQ(difficulties.size(), 3u);
    std::set<const Difficulty*> used;
    std::set<Weather> weathers;
    std::set<TimeOfDay> times;
    for (const LevelPack* pack : content->Levels().Packs()) {
        for (const auto& ref : pack->LevelsOfThisPack()) {
            // Difficulties are compared by address, so a level must point at the very object
            // FindDifficulty returns for the name.
            used.insert(ref->MyDifficulty);
            weathers.insert(ref->LevelWeather);
            times.insert(ref->LevelTimeOfDay);
        }
    }
    for (const auto& d : difficulties) {
        const std::string name = d.at("name").get<std::string>();
        EXPECT_EQ(used.count(content->Levels().FindDifficulty(name)), 1u) << name;
    }
    // Whole sets are compared, so a value that no route uses fails, and so does one outside the
    // list.
    EXPECT_EQ(weathers,
              (std::set<Weather>{Weather::None, Weather::Snow, Weather::Rain, Weather::Wind}));
    EXPECT_EQ(times, (std::set<TimeOfDay>{TimeOfDay::Day, TimeOfDay::Evening, TimeOfDay::Night}));
}
