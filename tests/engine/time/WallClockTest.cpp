#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::WallClock;

TEST(WallClockTest, ParsesLocalMomentsAndRefusesImpossibleOnes) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2027-01-01T10:00:00", true},  {"2027-01-01 10:00:00", true},
        {"2027-01-01", true},           {"2024-02-29T23:59:59", true},
        {"2027-02-29T00:00:00", false},  // not a leap year
        {"2027-04-31", false},          {"2027-13-01", false},
        {"2027-00-10", false},          {"2027-01-01T24:00:00", false},
        {"2027-01-01T10:60:00", false}, {"2027-1-1", false},
        {"2027-01-01T10:00", false},    {"2027-01-01T10:00:00Z", false},
        {"+027-01-01", false},          {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WallClock::Parse(c.text).has_value(), c.valid) << c.text;
    }
    const auto when = WallClock::Parse("2027-03-04T05:06:07");
    ASSERT_TRUE(when);
    EXPECT_EQ(when->year, 2027);
    EXPECT_EQ(when->month, 3);
    EXPECT_EQ(when->day, 4);
    EXPECT_EQ(when->hour, 5);
    EXPECT_EQ(when->minute, 6);
    EXPECT_EQ(when->second, 7);
}

TEST(WallClockTest, CountsCalendarSecondsAcrossLeapYears) {
    const int64_t start = WallClock::ToSeconds({2015, 1, 1, 0, 0, 0});
    // 2016, 2020 and 2024 are leap years.
    EXPECT_EQ(WallClock::ToSeconds({2027, 1, 1, 0, 0, 0}) - start, (12 * 365 + 3) * 86400LL);
    EXPECT_EQ(WallClock::ToSeconds({2027, 1, 1, 23, 59, 59}) - start,
              (12 * 365 + 3) * 86400LL + 86399);
    EXPECT_EQ(WallClock::ToSeconds({1970, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(WallClock::ToSeconds({1969, 12, 31, 0, 0, 0}), -86400);
}

TEST(WallClockTest, ASetClockShowsThatMomentAndRunsOn) {
    const auto when = WallClock::Parse("2027-01-02T10:00:00");
    ASSERT_TRUE(when);
    WallClock::Set(when);
    const int64_t shown = WallClock::LocalSeconds() - WallClock::ToSeconds(*when);
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 2);
    WallClock::Set(std::nullopt);
    EXPECT_GT(WallClock::LocalSeconds(), WallClock::ToSeconds({2020, 1, 1, 0, 0, 0}));
}

}  // namespace
