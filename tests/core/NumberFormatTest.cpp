// The number texts of the screens: fixed decimals, zero padding and the general format.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/NumberFormat.h"

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(NumberFormat, FixedRoundsHalfAwayFromZeroOnTheExactValue) {
    const FixedCase cases[] = {
        {12.6, 0, "13"},  // the speed: nearest, not the integer part
        {12.4, 0, "12"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},  // not to even
        {-2.5, 0, "-3"},
        {-0.4, 0, "0"},  // no "-0"
        {-0.0, 0, "0"},
        {0.0, 2, "0.00"},
        {9.995f, 2, "9.99"},  // the float is 9.99499988...
        {9.5, 0, "10"},
        {99.96, 1, "100.0"},
        {3.14159, 2, "3.14"},
        {-3.14159, 2, "-3.14"},
        {0.125, 2, "0.13"},  // an exact tie
        {1234567.0, 0, "1234567"},
        {1e20, 0, "100000000000000000000"},
        {5e-324, 3, "0.000"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals), c.text)
            << c.value << " with " << c.decimals << " decimals";
    }
}

TEST(NumberFormat, ZeroPaddedGivesTheNearestWholeNumberWithAtLeastTheDigits) {
    const FixedCase cases[] = {
        {5.4, 2, "05"},    {5.5, 2, "06"},   {0.0, 2, "00"},  {0.49, 2, "00"}, {59.4, 2, "59"},
        {123.0, 2, "123"}, {-5.0, 2, "-05"}, {-0.2, 2, "00"}, {7.0, 0, "7"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(NumberFormat::ZeroPadded(c.value, c.decimals), c.text)
            << c.value << " padded to " << c.decimals;
    }
}

TEST(NumberFormat, GeneralIsTheShortestTextOfTheFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {25.0f, "25"},
        {-20.0f, "-20"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {12.5f, "12.5"},
        {-19.999998f, "-19.999998"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},  // as many integer digits as it has
        {1e7f, "1E+07"},
        {1e10f, "1E+10"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-1.5e-7f, "-1.5E-07"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::General(c.value), c.text) << c.text;
    }
}

TEST(NumberFormat, DecimalValueIsTheNumberTheFloatWasWrittenAs) {
    EXPECT_EQ(NumberFormat::DecimalValue(0.8f), 0.8);
    EXPECT_EQ(NumberFormat::DecimalValue(1.1f), 1.1);
    EXPECT_EQ(NumberFormat::DecimalValue(1.5f), 1.5);
}

}  // namespace
