/*
 * Checks how CityLayout reads stops, places them on the grid's streets and assigns them to
 * districts, then checks that the shipped levels can be driven. The first three tests go through
 * LoadStops, which puts a copy of the shipped grid beside a generated city.json and loads the pair
 * from a temporary folder. The last test loads the shipped folder itself, builds a road network
 * from its grid and asks RouteFinder for a route between consecutive stops of each level.
 */
#include "content/CityLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/GridNetwork.h"
#include "content/LevelCatalog.h"
#include "content/RouteFinder.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The shipped grid with a city.json of the test's own.
class CityLayoutTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the next test in this process, which uses the same
    // path, starts without old files.
    void TearDown() override { fs::remove_all(folder); }

    // Takes the entries of the stops array as bare JSON objects separated by commas, without the
    // brackets. Returns what Load returns, with city and error filled in by it.
    bool LoadStops(const std::string& stops, CityLayout& city, std::string& error) {
        fs::create_directories(folder);
        // The refusal test calls this repeatedly on one folder; without overwrite_existing the
        // second copy would throw.
        fs::copy_file(fs::path(LevelCatalog::DefaultFolder()) / "grid.json",
                      fs::path(folder) / "grid.json", fs::copy_options::overwrite_existing);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load reads the file.
        std::ofstream(fs::path(folder) / "city.json") << R"({ "stops": [)" << stops << "] }";
        return city.Load(folder, error);
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::string folder =
        (fs::temp_directory_path() / ("busgame-city-" + std::to_string(::getpid()))).string();
};

// Turns a heading in degrees into a unit vector on the ground: 0 gives +Z, 90 gives +X, and 270
// gives -X.
glm::vec3 Facing(const CityLayout::Stop& stop) {
    const float a = glm::radians(stop.heading);
    return {std::sin(a), 0.0f, std::cos(a)};
}

}  // namespace

TEST_F(CityLayoutTest, StopsStandInTheKerbLaneFacingTheWayItDrives) {
    CityLayout city;
    std::string error;
    ASSERT_TRUE(LoadStops(R"({ "name": "Out", "from": [1, 1], "towards": "North", "along": 0.5 },
        { "name": "Back", "from": [1, 1], "towards": "East", "along": 0.5, "lane": "back" })",
                          city, error))
        << error;
    // Expected positions are computed from the loaded grid, so new block sizes or lane widths in
    // grid.json need no change here.
    const GridLayout& g = city.grid;
    const glm::vec3 junction = g.Junction(1, 1);
    // Northwards on the street along Z: the kerb lane is on the +X side.
    EXPECT_NEAR(city.stops[0].position.x, junction.x + g.LaneOffset(0), 1e-4f);
    EXPECT_NEAR(city.stops[0].position.z, junction.z + g.blockDepth / 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(city.stops[0].heading, 0.0f);
    // Back towards the junction along X: westwards, kerb lane on the +Z side.
    EXPECT_NEAR(city.stops[1].position.x, junction.x + g.blockLength / 2.0f, 1e-4f);
    EXPECT_NEAR(city.stops[1].position.z, junction.z + g.LaneOffset(0), 1e-4f);
    // East is 90 degrees and the back lane runs the opposite way: 90 + 180 = 270.
    EXPECT_FLOAT_EQ(city.stops[1].heading, 270.0f);
}

TEST_F(CityLayoutTest, RefusesStopsOffTheStreetsNamingTheEntry) {
    struct Case {
        const char* stops;
        const char* says;
    };
    // The duplicate name case puts its stops on different streets so that their bays cannot clash.
    // In both two-stop cases the error names the later entry.
    const Case cases[] = {
        {R"({ "name": "A", "from": [9, 9], "towards": "North", "along": 0.5 })",
         "city.json: stops[0].from: is not a junction of the grid"},
        {R"({ "name": "A", "from": [0, 0], "towards": "West", "along": 0.5 })",
         "city.json: stops[0].towards: no street leaves that junction that way"},
        {R"({ "name": "A", "from": [0, 0], "towards": "Up", "along": 0.5 })",
         "city.json: stops[0].towards: \"Up\" is not North, East, South or West"},
        {R"({ "name": "A", "from": [0, 0], "towards": "North", "along": 0.1 })",
         "city.json: stops[0].along: puts the bay"},
        {R"({ "name": "A", "from": [5, 1], "towards": "East", "along": 0.6 })",
         "city.json: stops[0].along: puts the bay"},  // on the railway's crossing
        {R"({ "name": "A", "from": [0, 0], "towards": "North", "along": 0.5, "lane": "left" })",
         "city.json: stops[0].lane: \"left\" is not out or back"},
        {R"({ "name": "A", "from": [0, 0], "towards": "North", "along": 0.5 },
            { "name": "A", "from": [1, 0], "towards": "North", "along": 0.5 })",
         "city.json: stops[1].name: \"A\" is used twice"},
        {R"({ "name": "A", "from": [0, 0], "towards": "North", "along": 0.5 },
            { "name": "B", "from": [0, 0], "towards": "North", "along": 0.55 })",
         "city.json: stops[1]: its bay overlaps the bay of \"A\""},
        {"", "city.json: file.stops: expected a non-empty list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stops);
        CityLayout city;
        // Gives the layout something to lose, so that a refused load which had already cleared or
        // replaced the stops would show.
        city.stops.push_back({"Kept", {}, 0.0f});
        std::string error;
        EXPECT_FALSE(LoadStops(c.stops, city, error));
        // With position 0, rfind matches only at the start, so this is a prefix test and an
        // expected text may stop before the variable part of the message.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        ASSERT_EQ(city.stops.size(), 1u) << "a refused file changes nothing";
        EXPECT_EQ(city.stops[0].name, "Kept");
    }
}

TEST_F(CityLayoutTest, AStopBelongsToTheDistrictOfTheBlockAtItsKerb) {
    CityLayout city;
    std::string error;
    // Either side of the street between downtown (south) and the suburbs (north); on the quay
    // side of the grid's south edge, where no block is on its side; out on the depot street, by
    // the downtown block at its corner.
    ASSERT_TRUE(
        LoadStops(R"({ "name": "South Side", "from": [1, 3], "towards": "East", "along": 0.3 },
        { "name": "North Side", "from": [1, 3], "towards": "East", "along": 0.7, "lane": "back" },
        { "name": "Quay", "from": [0, 0], "towards": "East", "along": 0.5 },
        { "name": "Depot", "from": [5, 1], "towards": "East", "along": 0.855, "lane": "back" })",
                  city, error))
        << error;
    // Matched to the stops by index, so the order must follow the JSON above; the size check keeps
    // the loop within both lists.
    const char* expected[] = {"Downtown", "Suburbs", "Harbour", "Downtown"};
    ASSERT_EQ(city.stops.size(), std::size(expected));
    for (size_t k = 0; k < city.stops.size(); ++k) {
        EXPECT_EQ(city.DistrictName(city.stops[k]), expected[k]) << city.stops[k].name;
    }
}

// The bus turns left where a car would turn right (three times if it must), so every leg of every
// shipped level must still have a way along the lanes it can follow.
TEST(ShippedCity, EveryLegOfEveryLevelCanBeDrivenWithoutATightTurn) {
    CityLayout city;
    std::string error;
    ASSERT_TRUE(city.Load(LevelCatalog::DefaultFolder(), error)) << error;
    const RoadNetwork network = GridNetwork::Build(city.grid);
    const RouteFinder routes(network, 10.0f);
    std::ifstream in(fs::path(LevelCatalog::DefaultFolder()) / "packs.json");
    const nlohmann::json packs = nlohmann::json::parse(in);
    int legs = 0;
    for (const auto& pack : packs.at("packs")) {
        for (const auto& level : pack.at("levels")) {
            const auto& list = level.at("legs");
            // A leg joins two neighbouring entries, so a list of four gives three legs and a list
            // of one gives none.
            for (size_t g = 1; g < list.size(); ++g) {
                const CityLayout::Stop* from = city.FindStop(list[g - 1].at("stop"));
                const CityLayout::Stop* to = city.FindStop(list[g].at("stop"));
                // These must stop the test, since the trace and the route search below dereference
                // both pointers.
                ASSERT_NE(from, nullptr);
                ASSERT_NE(to, nullptr);
                SCOPED_TRACE(from->name + " to " + to->name);
                const RouteFinder::Route route =
                    routes.Find(from->position, Facing(*from), to->position, Facing(*to));
                // Must come before the goal point is read, as an empty route has no point to
                // index.
                ASSERT_FALSE(route.Empty());
                EXPECT_LT(glm::distance(route.points[route.goal], to->position), 1.0f);
                ++legs;
            }
        }
    }
    // Keeps the test from passing without having checked anything, as it would if the packs or
    // their leg lists were empty.
    EXPECT_GT(legs, 10);
}
