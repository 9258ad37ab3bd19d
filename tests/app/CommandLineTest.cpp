#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<int> Parse(CommandLine& commandLine, std::vector<const char*> args) {
    args.insert(args.begin(), "busgame");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto result = commandLine.Parse(static_cast<int>(args.size()), args.data());
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return result;
}

}  // namespace

TEST(CommandLine, DefaultsOpenAWindowWithNoLimit) {
    CommandLine commandLine;
    EXPECT_EQ(Parse(commandLine, {}), std::nullopt);
    EXPECT_FALSE(commandLine.options.headless);
    EXPECT_FALSE(commandLine.options.frames.has_value());
    EXPECT_FALSE(commandLine.options.seconds.has_value());
    EXPECT_EQ(commandLine.options.width, 1280);
    EXPECT_EQ(commandLine.options.height, 720);
    EXPECT_TRUE(commandLine.options.screenshot.empty());
}

TEST(CommandLine, ReadsEveryFlag) {
    CommandLine commandLine;
    EXPECT_EQ(
        Parse(commandLine, {"--headless", "--frames", "30", "--seconds", "2.5", "--width", "640",
                            "--height", "360", "--fullscreen", "--screenshot", "/tmp/shot.png"}),
        std::nullopt);
    const CommandLine::Options& o = commandLine.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshot, "/tmp/shot.png");
}

TEST(CommandLine, StopsAtOnceForHelpVersionAndBadValues) {
    const std::vector<std::vector<const char*>> cases = {
        {"--help"},         {"--version"},         {"--width", "10"},
        {"--frames", "-1"}, {"--seconds", "soon"}, {"--no-such-flag"},
    };
    for (const auto& args : cases) {
        CommandLine commandLine;
        const auto code = Parse(commandLine, args);
        ASSERT_TRUE(code.has_value()) << args[0];
        const bool informational =
            std::string(args[0]) == "--help" || std::string(args[0]) == "--version";
        EXPECT_EQ(*code == 0, informational) << args[0];
    }
}
