#pragma once

#include <string_view>
#include <vector>

// Splits save strings at a separator. Every separator makes a field, so empty fields are kept:
// "a||b" gives "a", "", "b", and "" gives one empty field.
class TextSplit {
public:
    TextSplit() = delete;

    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        std::vector<std::string_view> fields;
        size_t start = 0;
        while (true) {
            size_t at = text.find(separator, start);
            if (at == std::string_view::npos) {
                fields.push_back(text.substr(start));
                return fields;
            }
            fields.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
};
