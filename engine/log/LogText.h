#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Makes outside text safe to print on one terminal line: control characters (ESC, NUL, newlines,
// C1 controls) and bytes that are not UTF-8 are written as escapes, valid UTF-8 is kept, and
// text longer than `maxCharacters` is cut with its full length noted.
class LogText {
public:
    static constexpr size_t kMaxCharacters = 400;

    static std::string Printable(std::string_view text, size_t maxCharacters = kMaxCharacters);
};

}  // namespace engine
