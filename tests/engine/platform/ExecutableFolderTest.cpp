#include "engine/platform/ExecutableFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

TEST(ExecutableFolder, IsTheFolderHoldingThisTestProgram) {
    const std::filesystem::path folder = engine::ExecutableFolder::Path();
    ASSERT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / program_invocation_short_name)) << folder;
}
