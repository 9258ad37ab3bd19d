#include "engine/log/LogText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at `text[at]` (overlong forms and surrogates refused),
// or 0 when the byte there does not start one.
size_t SequenceLength(std::string_view text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    size_t length;
    uint32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

// One character of `text` at `at`, escaped when a terminal could take it for a control; a
// `length` of 0 marks a byte that starts no valid sequence.
void AppendPrintable(std::string& out, std::string_view text, size_t at, size_t length,
                     uint32_t codePoint) {
    if (length == 0) {
        AppendEscape(out, "\\x%02x", static_cast<unsigned char>(text[at]));
    } else if (codePoint == '\n') {
        out += "\\n";
    } else if (codePoint == '\r') {
        out += "\\r";
    } else if (codePoint == '\t') {
        out += "\\t";
    } else if (codePoint < 0x20 || codePoint == 0x7F) {
        AppendEscape(out, "\\x%02x", codePoint);
    } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
        // C1 controls: some terminals take U+009B as the start of a command.
        AppendEscape(out, "\\u%04x", codePoint);
    } else {
        out.append(text.substr(at, length));
    }
}

}  // namespace

std::string LogText::Printable(std::string_view text, size_t maxCharacters) {
    std::string out;
    out.reserve(std::min(text.size(), maxCharacters + 16));
    size_t characters = 0;
    size_t at = 0;
    while (at < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = SequenceLength(text, at, codePoint);
        if (characters < maxCharacters) {
            AppendPrintable(out, text, at, length, codePoint);
        }
        ++characters;
        at += length == 0 ? 1 : length;
    }
    if (characters > maxCharacters) {
        out += "... (" + std::to_string(characters) + " characters)";
    }
    return out;
}

}  // namespace engine
