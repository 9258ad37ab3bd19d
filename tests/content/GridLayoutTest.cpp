/*
 * Checks how GridLayout reads grid.json. Most cases start from one good text, change a single
 * entry and expect Load to refuse the file with a message giving the entry's path and the fault,
 * leaving the layout as it was. Further tests load the shipped file and ask which district and
 * look a block has.
 */
#include "content/GridLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/LevelCatalog.h"

namespace fs = std::filesystem;

namespace {

// The base of the cases below. Replace looks for its entries letter by letter, so a change of
// spacing or of a value here has to be made in the cases too.
const char* kGood = R"({
  "grid": { "origin": [0, 0], "blocksX": 4, "blocksZ": 3, "blockLength": 72, "blockDepth": 60,
            "streetWidth": 10, "lanesPerDirection": 1, "pavementWidth": 3.5 },
  "railway": { "crossesStreet": 1, "distanceEast": 34 },
  "depot": { "yardLength": 44, "yardWidth": 40, "gateWidth": 9 }
})";

// Gives each test a folder named after the process, so that test programs running at the same time
// do not write over each other's grid.json.
class GridLayoutTest : public ::testing::Test {
protected:
    // Also runs after a test that never made the folder; remove_all then simply removes nothing.
    void TearDown() override { fs::remove_all(folder); }

    bool LoadText(const std::string& text, GridLayout& layout, std::string& error) {
        fs::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it.
        std::ofstream(fs::path(folder) / "grid.json") << text;
        return layout.Load(folder, error);
    }

    std::string folder =
        (fs::temp_directory_path() / ("busgame-grid-" + std::to_string(::getpid()))).string();
};

// Changes the first place where `from` occurs. A `from` that is not found fails the test, since
// the unchanged good text would otherwise be loaded in place of the bad one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The good file with `districts` as its list of districts.
std::string WithDistricts(const std::string& districts) {
    return Replace(kGood, "\"depot\":", "\"districts\": " + districts + ", \"depot\":");
}

}  // namespace

TEST_F(GridLayoutTest, ShippedGridIsAtLeastFourByThreeBlocks) {
    GridLayout layout;
    std::string error;
    ASSERT_TRUE(layout.Load(LevelCatalog::DefaultFolder(), error)) << error;
    EXPECT_GE(layout.blocksX, 4);
    EXPECT_GE(layout.blocksZ, 3);
}

TEST_F(GridLayoutTest, RefusesBadFilesNamingTheEntryAndTheFault) {
    struct Case {
        std::string text;
        const char* says;
    };
    // Some limits follow from other entries. Two lanes each way on a street 10 m wide make four
    // lanes of 2.5 m, which is too narrow. Three blocks of depth have streets 0 to 3, so a railway
    // crossing street 4 is refused. Four blocks across are numbered 0 to 3, so a district cannot
    // start at block 4, and two districts that both hold block 3,0 overlap.
    const Case cases[] = {
        {"{ not json", "grid.json: not valid JSON"},
        {Replace(kGood, "\"railway\"", "\"rail\""), "grid.json: file.railway: is missing"},
        {Replace(kGood, "\"blocksX\": 4", "\"blocksX\": 3"),
         "grid.json: grid.blocksX: must be between 4 and 12, got 3"},
        {Replace(kGood, "\"blocksZ\": 3", "\"blocksZ\": 2.5"),
         "grid.json: grid.blocksZ: expected a whole number"},
        {Replace(kGood, "\"origin\": [0, 0]", "\"origin\": [0]"),
         "grid.json: grid.origin: expected two numbers"},
        {Replace(kGood, "\"origin\": [0, 0]", "\"origin\": [1e9, 0]"),
         "grid.json: grid.origin: must lie within 10000 m"},
        {Replace(kGood, "\"lanesPerDirection\": 1", "\"lanesPerDirection\": 2"),
         "grid.json: grid.streetWidth: gives lanes 2.5 m wide"},
        {Replace(Replace(kGood, "\"blockDepth\": 60", "\"blockDepth\": 31"),
                 "\"pavementWidth\": 3.5", "\"pavementWidth\": 6"),
         "grid.json: grid.blockDepth: leaves no room between the streets"},
        {Replace(kGood, "\"pavementWidth\": 3.5", "\"pavementWidth\": \"wide\""),
         "grid.json: grid.pavementWidth: expected a number"},
        {Replace(kGood, "\"crossesStreet\": 1", "\"crossesStreet\": 4"),
         "grid.json: railway.crossesStreet: must be between 0 and 3, got 4"},
        {Replace(kGood, "\"distanceEast\": 34", "\"distanceEast\": 5"),
         "grid.json: railway.distanceEast: must be between"},
        {Replace(kGood, "\"gateWidth\": 9", "\"gateWidth\": 39"),
         "grid.json: depot.gateWidth: must be between 4 and 36, got 39"},
        {WithDistricts("3"), "grid.json: file.districts: expected a non-empty list"},
        {WithDistricts(R"([{ "name": "A", "look": "Moon", "from": [0, 0], "to": [1, 1] }])"),
         "grid.json: districts[0].look: \"Moon\" is not Downtown, Harbour or Suburbs"},
        {WithDistricts(R"([{ "name": "A", "look": "Harbour", "from": [4, 0], "to": [4, 0] }])"),
         "grid.json: districts[0].from: is not a block of the grid"},
        {WithDistricts(R"([{ "name": "A", "look": "Harbour", "from": [0, 0], "to": [1] }])"),
         "grid.json: districts[0].to: expected a block as two whole numbers"},
        {WithDistricts(R"([{ "name": "A", "look": "Harbour", "from": [2, 0], "to": [1, 0] }])"),
         "grid.json: districts[0].to: must not lie west or south of \"from\""},
        {WithDistricts(R"([{ "name": "A", "look": "Harbour", "from": [0, 0], "to": [3, 0] },
                           { "name": "B", "look": "Suburbs", "from": [3, 0], "to": [3, 2] }])"),
         "grid.json: districts[1]: overlaps the district \"A\""},
        {WithDistricts(R"([{ "name": "A", "look": "Harbour", "from": [0, 0], "to": [3, 0] },
                           { "name": "A", "look": "Suburbs", "from": [0, 1], "to": [3, 2] }])"),
         "grid.json: districts[1].name: \"A\" is used twice"},
    };
    for (const Case& c : cases) {
        GridLayout layout;
        // Seven is neither the good file's 4 nor the 3 that one case writes, so any value taken
        // over from a refused file would show.
        layout.blocksX = 7;  // a refused file leaves what was there
        std::string error;
        EXPECT_FALSE(LoadText(c.text, layout, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
        EXPECT_EQ(layout.blocksX, 7) << c.says;
    }
    // The unchanged text has to load, or the refusals above could come from a fault in the base
    // and not from the entry each case changes.
    GridLayout layout;
    std::string error;
    EXPECT_TRUE(LoadText(kGood, layout, error)) << error;
}

TEST_F(GridLayoutTest, DistrictsCoverTheirBlocksAndTheRestIsDowntown) {
    GridLayout layout;
    std::string error;
    ASSERT_TRUE(LoadText(WithDistricts(R"([
        { "name": "Docks", "look": "Harbour", "from": [0, 0], "to": [3, 0] },
        { "name": "Green", "look": "Suburbs", "from": [1, 2], "to": [2, 2] }])"),
                         layout, error))
        << error;
    ASSERT_EQ(layout.districts.size(), 2u);
    EXPECT_EQ(layout.districts[1].name, "Green");
    // `district` is the index in the file's list, or -1 for a block that no district holds. Both
    // corners belong to a district: "from" [1, 2] "to" [2, 2] covers blocks 1,2 and 2,2 but not
    // 0,2.
    const struct {
        int i, j;
        int district;
        GridLayout::Look look;
    } blocks[] = {{0, 0, 0, GridLayout::Look::Harbour},   {3, 0, 0, GridLayout::Look::Harbour},
                  {1, 2, 1, GridLayout::Look::Suburbs},   {2, 2, 1, GridLayout::Look::Suburbs},
                  {0, 2, -1, GridLayout::Look::Downtown}, {1, 1, -1, GridLayout::Look::Downtown}};
    for (const auto& b : blocks) {
        EXPECT_EQ(layout.DistrictOf(b.i, b.j), b.district) << b.i << "," << b.j;
        EXPECT_EQ(layout.LookOf(b.i, b.j), b.look) << b.i << "," << b.j;
    }
    // Without a list every block is downtown.
    ASSERT_TRUE(LoadText(kGood, layout, error)) << error;
    // The same layout is loaded again, so this also shows that a new file clears the two districts
    // of the one before.
    EXPECT_TRUE(layout.districts.empty());
    EXPECT_EQ(layout.LookOf(2, 1), GridLayout::Look::Downtown);
}
