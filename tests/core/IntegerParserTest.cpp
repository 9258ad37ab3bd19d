#include "core/IntegerParser.h"

#include <gtest/gtest.h>

#include "core/TextSplit.h"

TEST(IntegerParser, AcceptsTheOrdinaryDecimalFormOnly) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"1250", 1250},
        {"-7", -7},
        {"+7", 7},
        {"  42\t", 42},
        {"\n-3 ", -3},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntegerParser::TryParse(c.text), c.expected) << "'" << c.text << "'";
    }
    EXPECT_EQ(IntegerParser::ParseOr("x", 9), 9);
}

TEST(TextSplit, KeepsEmptyFields) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(TextSplit::Split("1_1_900", '_'), (V{"1", "1", "900"}));
    EXPECT_EQ(TextSplit::Split("", '#'), (V{""}));
    EXPECT_EQ(TextSplit::Split("a||b|", '|'), (V{"a", "", "b", ""}));
}
