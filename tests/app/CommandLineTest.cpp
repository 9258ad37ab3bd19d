/*
 * Checks how command line arguments become options, and when parsing ends the program instead.
 * Parse gives nothing when the game should go on, and otherwise the exit code: 0 for help and
 * version, 2 for a bad argument. A helper supplies the program name and captures the output, so
 * the tests list only the flags and can search the error text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the arguments by value, so adding the program name leaves the caller's list, such as a
// table row, unchanged.
std::optional<int> Parse(CommandLine& commandLine, std::vector<const char*> args,
                         std::string* errors = nullptr) {
    // Parsing follows the convention of argv, where the first entry is the program and not a flag.
    args.insert(args.begin(), "busgame");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto result = commandLine.Parse(static_cast<int>(args.size()), args.data());
    ::testing::internal::GetCapturedStdout();
    // Ending the capture is needed even when the caller wants no errors, as gtest allows only one
    // capture of a stream at a time.
    std::string captured = ::testing::internal::GetCapturedStderr();
    if (errors != nullptr) {
        *errors = captured;
    }
    return result;
}

}  // namespace

TEST(CommandLine, DefaultsOpenAWindowWithNoLimit) {
    CommandLine commandLine;
    EXPECT_EQ(Parse(commandLine, {}), std::nullopt);
    EXPECT_FALSE(commandLine.options.headless);
    // An absent limit is kept apart from a limit of 0, which is why these are optionals.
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
    struct Case {
        std::vector<const char*> args;
        int code;
        const char* says;  // part of the message on standard error
    };
    // Number flags are refused for text, for values out of range and for nan and inf. A date must
    // exist in the calendar, so 30 February fails.
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{"--width", "10"}, 2, "--width"},
        {{"--frames", "-1"}, 2, "--frames"},
        {{"--frames", "5184001"}, 2, "--frames"},  // past a day at 60 frames a second
        {{"--frames", "1e3"}, 2, "--frames"},
        {{"--frames"}, 2, "--frames"},
        {{"--seconds", "soon"}, 2, "--seconds"},
        {{"--seconds", "nan"}, 2, "from 0 to 86400"},
        {{"--seconds", "inf"}, 2, "from 0 to 86400"},
        {{"--seconds", "1e300"}, 2, "from 0 to 86400"},
        {{"--seconds", "86400.5"}, 2, "from 0 to 86400"},
        {{"--seconds", "-0.5"}, 2, "--seconds"},
        {{"--no-such-flag"}, 2, "--no-such-flag"},
        {{"stray"}, 2, "stray"},
        {{"--seed", "x"}, 2, "--seed"},
        {{"--traffic-scale", "-1"}, 2, "--traffic-scale"},
        {{"--traffic-scale", "101"}, 2, "--traffic-scale"},
        {{"--traffic-scale", "1.5"}, 2, "--traffic-scale"},
        {{"--now", "2027-02-30T10:00:00"}, 2, "such as 2027-01-01T10:00:00"},
        {{"--now", "tomorrow"}, 2, "--now"},
    };
    for (const Case& c : cases) {
        CommandLine commandLine;
        std::string errors;
        const auto code = Parse(commandLine, c.args, &errors);
        // Must be fatal, because the next line reads the value.
        ASSERT_TRUE(code.has_value()) << c.args[0];
        EXPECT_EQ(*code, c.code) << c.args[0];
        // An empty expected text is found at position 0 of any string, so help and version pass
        // whatever was printed.
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.args[0] << ": " << errors;
    }
}

TEST(CommandLine, TakesTheCalendarsStartingMoment) {
    CommandLine commandLine;
    EXPECT_EQ(Parse(commandLine, {"--now", "2027-01-02T10:00:00"}), std::nullopt);
    EXPECT_EQ(commandLine.options.now, "2027-01-02T10:00:00");
}

TEST(CommandLine, AcceptsTimesUpToADay) {
    CommandLine commandLine;
    // Both limits are inclusive: 86400 seconds at 60 frames a second make 5184000 frames.
    EXPECT_EQ(Parse(commandLine, {"--seconds", "86400", "--frames", "5184000"}), std::nullopt);
    EXPECT_EQ(commandLine.options.seconds, 86400.0);
    EXPECT_EQ(commandLine.options.frames, 5184000);
}

TEST(CommandLine, TrafficTestIsOffUnlessAskedFor) {
    CommandLine plain;
    EXPECT_EQ(Parse(plain, {}), std::nullopt);
    EXPECT_FALSE(plain.options.trafficTest);
    EXPECT_EQ(plain.options.trafficScale, 1);
    CommandLine asked;
    EXPECT_EQ(Parse(asked, {"--traffic-test", "--traffic-scale", "10"}), std::nullopt);
    EXPECT_TRUE(asked.options.trafficTest);
    EXPECT_EQ(asked.options.trafficScale, 10);
    CommandLine none;
    // Zero is a valid scale, distinct from the default of 1; the accepted range ends at 100.
    EXPECT_EQ(Parse(none, {"--traffic-scale", "0"}), std::nullopt);
    EXPECT_EQ(none.options.trafficScale, 0);
}
