#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The one integer parse of every save-string reader: an optional sign and decimal digits, with
// blanks allowed around them; anything else, or a value outside 32 bits, does not parse.
class IntegerParser {
public:
    IntegerParser() = delete;

    static std::optional<int32_t> TryParse(std::string_view text);
    // The parsed value, or `fallback` when the text does not parse.
    static int32_t ParseOr(std::string_view text, int32_t fallback) {
        return TryParse(text).value_or(fallback);
    }
};
