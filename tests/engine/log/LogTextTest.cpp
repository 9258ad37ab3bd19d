#include "engine/log/LogText.h"

#include <gtest/gtest.h>

#include <string>

using engine::LogText;

TEST(LogText, EscapesControlsCutsLongTextAndKeepsUtf8) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        size_t limit;
        std::string printed;
    };
    const Case cases[] = {
        {"plain words, 42 %s", 400, "plain words, 42 %s"},
        {"\x1b[2J\x1b]0;owned\x07", 400, "\\x1b[2J\\x1b]0;owned\\x07"},
        {"a\0b"s, 400, "a\\x00b"},
        {"one\ntwo\r\tthree", 400, "one\\ntwo\\r\\tthree"},
        {"\x7f", 400, "\\x7f"},
        // Valid UTF-8 passes whole, a C1 control (CSI) does not, broken sequences are bytes.
        {"Straße 5 → 日本 🚌", 400, "Straße 5 → 日本 🚌"},
        {"\xc2\x9b"
         "31m",
         400, "\\u009b31m"},
        {"\xff\xc3(\xe2\x82", 400, "\\xff\\xc3(\\xe2\\x82"},
        {"\xc0\xaf\xed\xa0\x80", 400, "\\xc0\\xaf\\xed\\xa0\\x80"},  // overlong, surrogate
        // Cut after the limit, counted in characters, never inside one.
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef... (7 characters)"},
        {"ééééé", 3, "ééé... (5 characters)"},
        {std::string(10485760, 'x'), 400, std::string(400, 'x') + "... (10485760 characters)"},
        {"", 400, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogText::Printable(c.text, c.limit), c.printed) << c.text.substr(0, 40);
    }
}
