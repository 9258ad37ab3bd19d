#pragma once

#include <string_view>
#include <vector>

// Splits save strings at a separator. Every separator makes a field, so empty fields are kept:
// "a||b" gives "a", "", "b", and "" gives one empty field.
class TextSplit {
public:
    TextSplit() = delete;

    static std::vector<std::string_view> Split(std::string_view text, char separator) {
        return Split(text, std::string_view(&separator, 1));
    }

    // The same at a separator of several characters (a non-empty one).
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
        std::vector<std::string_view> fields;
        size_t start = 0;
        while (true) {
            size_t at = text.find(separator, start);
            if (at == std::string_view::npos || separator.empty()) {
                fields.push_back(text.substr(start));
                return fields;
            }
            fields.push_back(text.substr(start, at - start));
            start = at + separator.size();
        }
    }

    // Without the spaces, tabs and line ends at either end.
    static std::string_view Trim(std::string_view text) {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!text.empty() && blank(text.front())) {
            text.remove_prefix(1);
        }
        while (!text.empty() && blank(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }
};
