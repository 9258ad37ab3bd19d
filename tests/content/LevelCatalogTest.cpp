/*
 * Loads level catalogs from JSON and checks both what a good folder yields and how a bad one is
 * refused. The shipped data is loaded directly; the other tests pass a packs file as text to
 * FolderWithPacks, which puts it beside copies of the shipped difficulties, city and grid files.
 * Load then either fills the catalog or returns false with a message that names the file and the
 * entry. Level templates are built in the engine's static template scene, so the engine is shut
 * down around each test, and a refused load must leave both the catalog and that scene empty.
 */
#include "content/LevelCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "level/Level.h"
#include "level/ParkingSpotTrigger.h"

namespace fs = std::filesystem;

namespace {

class LevelCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override {
        engine::Engine::Shutdown();
        // The name is set only by FolderWithPacks, so a test that read just the shipped data has
        // nothing to remove.
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
    }

    // A data folder with the shipped difficulties and the given packs file.
    std::string FolderWithPacks(const std::string& packs) {
        // The process id keeps test processes running side by side out of each other's folder.
        // Within one process the same folder is used again on each call.
        folder = fs::temp_directory_path() / ("busgame-catalog-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The packs refer to these files by name, for example to the stop "Depot", the difficulty
        // "Easy" and the district "Harbour", so a packs file cannot be checked without them.
        // Overwriting is needed because tests call this in a loop, and copy_file reports an error
        // for an existing target by default.
        for (const char* name : {"difficulties.json", "city.json", "grid.json"}) {
            fs::copy_file(fs::path(LevelCatalog::DefaultFolder()) / name, fs::path(folder) / name,
                          fs::copy_options::overwrite_existing);
        }
        // The stream is a temporary: it replaces the previous text and is closed at the end of
        // this statement, so the file is complete before Load reads it.
        std::ofstream(fs::path(folder) / "packs.json") << packs;
        return folder;
    }

    std::string folder;
};

}  // namespace

TEST_F(LevelCatalogTest, ShippedDataLoads) {
    LevelCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(LevelCatalog::DefaultFolder(), error)) << error;
    auto packs = catalog.Packs();
    ASSERT_EQ(packs.size(), 3u);
    for (const LevelPack* pack : packs) {
        EXPECT_TRUE(pack->Unlocked);
        const auto& levels = pack->LevelsOfThisPack();
        ASSERT_EQ(levels.size(), 5u) << pack->NameOfPack();
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level* level = levels[i].Get();
            ASSERT_NE(level, nullptr);
            // A fresh catalog opens just the first level of each pack; the expected value is true
            // for index 0 and false for the others.
            EXPECT_EQ(level->Unlocked, i == 0) << pack->NameOfPack() << " level " << i;
            EXPECT_FALSE(level->Completed);
            EXPECT_FALSE(level->descriptionOfLevel.empty()) << level->nameOfLevel;
            ASSERT_NE(level->MyDifficulty, nullptr);
            // Names and level parts must correspond one to one, so a leg without a stop name would
            // show up as a difference in count.
            EXPECT_EQ(catalog.StopNames(level).size(), level->TheLevelParts().size());
            for (const Level::LevelPart& part : level->TheLevelParts()) {
                ASSERT_TRUE(part.TheParkingSpot);  // the level's own stop, inside its template
                EXPECT_TRUE(part.TheParkingSpot->transform().IsChildOf(level->transform()));
                EXPECT_TRUE(part.PlaceForPassengersToStandIn);
            }
            const auto& bands = level->MyDifficulty->HappinessLevels();
            EXPECT_LE(bands.back().HappinessBorder(), level->MyDifficulty->StartingHappiness());
        }
    }
    EXPECT_EQ(catalog.LevelName(packs[0]->LevelsOfThisPack()[0].Get()), "First Ride");
    // The rain level by day, a windy evening and the night line in the snow.
    const Level* rain = packs[0]->LevelsOfThisPack()[2].Get();
    EXPECT_EQ(rain->LevelWeather, Weather::Rain);
    EXPECT_EQ(rain->LevelTimeOfDay, TimeOfDay::Day);
    const Level* night = packs[1]->LevelsOfThisPack()[3].Get();
    EXPECT_EQ(catalog.LevelName(night), "Night Line");
    EXPECT_EQ(night->LevelTimeOfDay, TimeOfDay::Night);
    EXPECT_EQ(night->LevelWeather, Weather::Snow);
    EXPECT_EQ(packs[1]->LevelsOfThisPack()[0].Get()->LevelTimeOfDay, TimeOfDay::Evening);
}

TEST_F(LevelCatalogTest, TimeOfDayIsReadAndDefaultsToDay) {
    // The argument is a whole entry with its trailing comma, not just a value, so that the field
    // can be left out altogether. It is the level's time of day, a text; the "time" inside each
    // leg is a separate number, the limit for that leg.
    const auto level = [](const std::string& time) {
        return R"({"name":"L","weather":"None",)" + time +
               R"("difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Library","passengers":2,"time":60}]})";
    };
    const std::string packs = R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[)" + level("") +
                              "," + level(R"("time":"Day",)") + "," +
                              level(R"("time":"Evening",)") + "," + level(R"("time":"Night",)") +
                              "]}]}";
    LevelCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(FolderWithPacks(packs), error)) << error;
    const auto& levels = catalog.Packs()[0]->LevelsOfThisPack();
    ASSERT_EQ(levels.size(), 4u);
    // In the order in which the levels are joined above: the first has no entry and falls back to
    // Day, the other three name theirs.
    const TimeOfDay expected[] = {TimeOfDay::Day, TimeOfDay::Day, TimeOfDay::Evening,
                                  TimeOfDay::Night};
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].Get()->LevelTimeOfDay, expected[i]) << "level " << i;
    }
}

TEST_F(LevelCatalogTest, ErrorsNameTheFileAndTheEntry) {
    struct Case {
        // A std::string because some cases are put together from pieces at run time, such as the
        // description of 81 characters.
        std::string packs;
        const char* expected;
    };
    // A valid level, used where the fault lies in the pack around it. Its first leg has 0
    // passengers and a time of 0 and is still accepted; the rule that a limit must be above 0 is
    // shown below for the second leg.
    const std::string level =
        R"({"name":"L","weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Library","passengers":2,"time":60}]})";
    // Each case has one intended fault, and the path in the message counts from 0, so legs[1] is
    // the second leg. Several cases have an empty list of legs while the message names the
    // weather, time, difficulty or description, which fixes the order of checking: those fields
    // are reported before the legs. In the same way the colour is reported before an empty list of
    // levels.
    const Case cases[] = {
        {"{", "packs.json: not valid JSON"},
        // A number too big for a double is refused by the parser in a different way.
        {R"({"packs":[{"name":"P","color":[1e999,1,1,1],"levels":[]}]})",
         "packs.json: not valid JSON"},
        {R"({"packs":[]})", "packs.json: file.packs: expected a non-empty list"},
        {R"({"packs":[{"name":"P","color":[1,1,1],"levels":[]}]})",
         "packs.json: packs[0].color: expected four numbers"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"Fog","difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].weather: unknown weather \"Fog\""},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"None","time":"Dusk","difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].time: unknown time of day \"Dusk\" (Day, Evening or "
         "Night)"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"None","time":2,"difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].time: expected a non-empty text"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"None","difficulty":"Brutal","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].difficulty: no difficulty named \"Brutal\""},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Library","passengers":-2,"time":60}]}]}]})",
         "packs.json: packs[0].levels[0].legs[1].passengers: must be between 0 and 40, got -2"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Library","passengers":2,"time":0}]}]}]})",
         "packs.json: packs[0].levels[0].legs[1].time: a leg needs a time limit above 0"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"unlocked":"yes","levels":[)" + level + "]}]}",
         "packs.json: packs[0].unlocked: expected true or false"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Nowhere","passengers":2,"time":60}]}]}]})",
         "packs.json: packs[0].levels[0].legs[1].stop: no stop named \"Nowhere\" in city.json"},
        // The route's line on the level selection: one short printable line.
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","description":")" +
             std::string(81, 'x') + R"(","weather":"None","difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].description: must be 1 to 80 characters long, got 81"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","description":"","weather":"None","difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].description: expected a non-empty text"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","description":"two\nlines","weather":"None","difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].description: must be one line without control "
         "characters"},
        {R"({"packs":[{"name":"P","color":[1,1,1,1],"levels":[{"name":"L","description":7,"weather":"None","difficulty":"Easy","legs":[]}]}]})",
         "packs.json: packs[0].levels[0].description: expected a non-empty text"},
        // A pack keeps to the district it names.
        {R"({"packs":[{"name":"P","district":"Moon","color":[1,1,1,1],"levels":[)" + level + "]}]}",
         "packs.json: packs[0].district: no district named \"Moon\" in grid.json"},
        {R"({"packs":[{"name":"P","district":"Harbour","color":[1,1,1,1],"levels":[)" + level +
             "]}]}",
         "packs.json: packs[0].levels[0].legs[0].stop: \"Depot\" lies in \"Downtown\", not in the "
         "pack's district \"Harbour\""},
    };
    for (const Case& c : cases) {
        LevelCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.Load(FolderWithPacks(c.packs), error)) << c.packs;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix. The expected text may stop early, as with "packs.json: not valid JSON",
        // whatever detail follows it.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        // A refused load must not leave some packs behind, even if earlier entries were valid.
        EXPECT_TRUE(catalog.Packs().empty());
    }
    LevelCatalog missing;
    std::string error;
    EXPECT_FALSE(missing.Load("/nonexistent-busgame-data", error));
    // Here the whole message is compared. With none of the files there, the difficulties are the
    // first to be reported.
    EXPECT_EQ(error, "difficulties.json: cannot be read");
}

TEST_F(LevelCatalogTest, RefusedFileBuildsNoLevelTemplates) {
    const std::string good =
        R"({"name":"L","weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Library","passengers":2,"time":60}]})";
    // The stop "Depot" is valid and "Nowhere" is not, so the fault comes to light only after part
    // of the level has been read.
    const std::string badLastLeg =
        R"({"name":"L","weather":"None","difficulty":"Easy","legs":[{"stop":"Depot","passengers":0,"time":0},{"stop":"Nowhere","passengers":2,"time":60}]})";
    const std::string badLevel = R"({"name":"L","weather":"Fog","difficulty":"Easy","legs":[]})";
    const auto pack = [](const std::string& levels) {
        return R"({"name":"P","color":[1,1,1,1],"levels":[)" + levels + "]}";
    };
    // Each fails after a stop, a level or a pack before it was valid.
    const std::string cases[] = {
        R"({"packs":[)" + pack(badLastLeg) + "]}",
        R"({"packs":[)" + pack(good + "," + badLevel) + "]}",
        R"({"packs":[)" + pack(good) + R"(,{"name":"Q","color":[1,1,1]}]})",
    };
    for (const std::string& packs : cases) {
        // Clears the static template scene between cases, so that objects left by one case are not
        // blamed on the next.
        engine::Engine::Shutdown();
        LevelCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.Load(FolderWithPacks(packs), error)) << packs;
        // The catalog is still alive at this point, so its destructor cannot have done the
        // clearing; Load itself has to remove what it built before it returns false. In the third
        // case, for instance, pack "P" is complete when the three-number colour of "Q" is refused.
        EXPECT_TRUE(engine::SceneManager::TemplateScene().GetRootGameObjects().empty())
            << "left behind by: " << error;
    }
}
