#include "content/GridLayout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/LevelCatalog.h"

namespace fs = std::filesystem;

namespace {

const char* kGood = R"({
  "grid": { "origin": [0, 0], "blocksX": 4, "blocksZ": 3, "blockLength": 72, "blockDepth": 60,
            "streetWidth": 10, "lanesPerDirection": 1, "pavementWidth": 3.5 },
  "railway": { "crossesStreet": 1, "distanceEast": 34 },
  "depot": { "yardLength": 44, "yardWidth": 40, "gateWidth": 9 }
})";

class GridLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    bool LoadText(const std::string& text, GridLayout& layout, std::string& error) {
        fs::create_directories(folder);
        std::ofstream(fs::path(folder) / "grid.json") << text;
        return layout.Load(folder, error);
    }

    std::string folder =
        (fs::temp_directory_path() / ("busgame-grid-" + std::to_string(::getpid()))).string();
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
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
    };
    for (const Case& c : cases) {
        GridLayout layout;
        layout.blocksX = 7;  // a refused file leaves what was there
        std::string error;
        EXPECT_FALSE(LoadText(c.text, layout, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
        EXPECT_EQ(layout.blocksX, 7) << c.says;
    }
    GridLayout layout;
    std::string error;
    EXPECT_TRUE(LoadText(kGood, layout, error)) << error;
}
