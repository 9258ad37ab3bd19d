/*
 * Checks the order in which the data folder is picked: a chosen one first, then the data installed
 * beside the program, then the build's own. A table of cases hands the three candidates straight
 * to DataFolder::Choose, over a tree made in a temp folder. A second test goes through
 * DataFolder::Find, whose answer follows the process's real environment, so it sets and clears the
 * variable around each call.
 */
#include "content/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/LevelCatalog.h"
#include "tests/engine/store/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// An installed tree under a temp folder: prefix/bin beside prefix/share/busgame/data, and a
// build's data folder elsewhere.
struct Layout {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // every path below is built by calling it.
    TempFolder root;
    std::string bin = root.File("prefix/bin");
    std::string installed = root.File("prefix/share/busgame/data");
    std::string build = root.File("source/content/data");
    std::string chosen = root.File("mine");
    std::string file = root.File("mine.json");

    Layout() {
        for (const std::string& folder : {bin, installed, build, chosen}) {
            fs::create_directories(folder);
        }
        TempFolder::Write(file, "{}");
    }
};

}  // namespace

TEST(DataFolder, TheChosenFolderThenTheInstalledDataThenTheBuilds) {
    Layout tree;
    const std::string missing = tree.root.File("nowhere");
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        std::string executableFolder;
        std::string buildFolder;
        std::string expected;  // empty: an error
        std::string error;     // a part of the error
    };
    // Results are compared as plain strings, so the folder spelt prefix/bin/../bin has to come
    // back tidied as prefix/share/busgame/data. An escape byte in the choice has to be shown as
    // the four characters \x1b. The last case finds neither folder, and its message names both
    // places tried, the first being share/busgame/data beside the app folder.
    const Case cases[] = {
        {"BUSGAME_DATA_DIR comes first", tree.chosen, tree.bin, tree.build, tree.chosen, ""},
        {"the installed data before the build's", {}, tree.bin, tree.build, tree.installed, ""},
        {"a program folder spelt with ..",
         {},
         tree.root.File("prefix/bin/../bin"),
         tree.build,
         tree.installed,
         ""},
        {"a development build has no installed data",
         {},
         tree.root.File("source/build/app"),
         tree.build,
         tree.build,
         ""},
        {"an unknown executable folder", {}, "", tree.build, tree.build, ""},
        {"a chosen folder that does not exist is never passed over", missing, tree.bin, tree.build,
         "", "BUSGAME_DATA_DIR names no folder: " + missing},
        {"a chosen file is no folder", tree.file, tree.bin, tree.build, "",
         "BUSGAME_DATA_DIR names no folder"},
        {"an overlong choice is refused", std::string(DataFolder::kMaxChosenBytes + 1, 'a'),
         tree.bin, tree.build, "", "BUSGAME_DATA_DIR is longer than 4096 bytes"},
        {"the choice is shown without its terminal controls", std::string("/tmp/\x1b[2Jx"),
         tree.bin, tree.build, "", "/tmp/\\x1b[2Jx"},
        {"no data anywhere names where it looked",
         {},
         tree.root.File("source/build/app"),
         missing,
         "",
         "there is no folder " + tree.root.File("source/build/share/busgame/data") + " nor " +
             missing},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string found =
            DataFolder::Choose({c.chosen, c.executableFolder, c.buildFolder}, error);
        EXPECT_EQ(found, c.expected) << c.what;
        if (c.expected.empty()) {
            // The text of the error matters only where no folder is expected; a case that succeeds
            // leaves it unchecked.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
    }
}

// The tests run from the build tree, where nothing is installed beside them.
TEST(DataFolder, ThisProgramFindsTheBuildsDataWithoutAnInstall) {
    ::unsetenv("BUSGAME_DATA_DIR");
    const std::string build = DataFolder::OfThisProgram().buildFolder;
    ASSERT_TRUE(fs::is_regular_file(fs::path(build) / "packs.json")) << build;
    std::string error;
    EXPECT_EQ(DataFolder::Find(error), build) << error;
    EXPECT_EQ(LevelCatalog::DefaultFolder(), build);

    Layout tree;
    ::setenv("BUSGAME_DATA_DIR", tree.chosen.c_str(), 1);
    EXPECT_EQ(DataFolder::Find(error), tree.chosen);
    ::setenv("BUSGAME_DATA_DIR", "", 1);  // set but empty counts as unset
    // The variable belongs to the whole process, so it is unset again afterwards for the tests
    // that follow.
    EXPECT_EQ(DataFolder::Find(error), build);
    ::unsetenv("BUSGAME_DATA_DIR");
}
