#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Layout sums float advances; a line measured to exactly the box must not spill over by a hair.
constexpr float kSlack = 0.01f;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One character's bytes starting at `i` (a UTF-8 lead byte and its continuation bytes).
size_t CharacterLength(std::string_view s, size_t i) {
    size_t end = i + 1;
    while (end < s.size() && IsContinuationByte(s[end])) {
        ++end;
    }
    return end - i;
}

// Breaks a word wider than a line into pieces that fit, at least one character each; the last
// piece is returned in `rest` so following words can join it.
void BreakWord(const FontAtlas& font, std::string_view word, float lineHeight, float maxWidth,
               std::vector<std::string>& lines, std::string& rest, float& restWidth) {
    std::string piece;
    float width = 0.0f;
    for (size_t i = 0; i < word.size();) {
        const size_t length = CharacterLength(word, i);
        const std::string_view character = word.substr(i, length);
        const float advance = font.LineWidth(character, lineHeight);
        if (!piece.empty() && width + advance > maxWidth + kSlack) {
            lines.push_back(std::move(piece));
            piece.clear();
            width = 0.0f;
        }
        piece.append(character);
        width += advance;
        i += length;
    }
    rest = std::move(piece);
    restWidth = width;
}

void WrapParagraph(const FontAtlas& font, std::string_view paragraph, float lineHeight,
                   float maxWidth, std::vector<std::string>& lines) {
    const float space = font.LineWidth(" ", lineHeight);
    std::string line;
    float lineWidth = 0.0f;
    bool started = false;  // a line holds at least one word
    size_t i = 0;
    while (i < paragraph.size()) {
        if (paragraph[i] == ' ') {
            ++i;
            continue;
        }
        const size_t end = std::min(paragraph.find(' ', i), paragraph.size());
        const std::string_view word = paragraph.substr(i, end - i);
        i = end;
        const float wordWidth = font.LineWidth(word, lineHeight);
        if (started && lineWidth + space + wordWidth <= maxWidth + kSlack) {
            line += ' ';
            line.append(word);
            lineWidth += space + wordWidth;
            continue;
        }
        if (started) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (wordWidth > maxWidth + kSlack) {
            BreakWord(font, word, lineHeight, maxWidth, lines, line, lineWidth);
        } else {
            line.assign(word);
            lineWidth = wordWidth;
        }
        started = true;
    }
    lines.push_back(std::move(line));  // an empty paragraph is an empty line
}

// `line` with characters taken out of its middle for "..." until it is at most `maxWidth`
// wide; only "..." when not even one character at each end fits.
std::string ElideMiddle(const FontAtlas& font, const std::string& line, float lineHeight,
                        float maxWidth) {
    static constexpr std::string_view kEllipsis = "...";
    std::vector<size_t> starts;  // where each character begins
    for (size_t i = 0; i < line.size(); i += CharacterLength(line, i)) {
        starts.push_back(i);
    }
    const size_t count = starts.size();
    // The first `keep` characters split between the two ends, the beginning taking the odd one.
    const auto shortened = [&](size_t keep) {
        const size_t head = (keep + 1) / 2;
        const size_t tail = keep - head;
        std::string text = line.substr(0, head < count ? starts[head] : line.size());
        text += kEllipsis;
        text += line.substr(tail > 0 ? starts[count - tail] : line.size());
        return text;
    };
    // The most characters that fit, by halving: every character kept widens the line.
    size_t fits = 0;
    size_t tooMany = count;
    while (tooMany - fits > 1) {
        const size_t keep = (fits + tooMany) / 2;
        if (font.LineWidth(shortened(keep), lineHeight) <= maxWidth + kSlack) {
            fits = keep;
        } else {
            tooMany = keep;
        }
    }
    return shortened(fits);
}

}  // namespace

std::vector<std::string> TextLayout::WrapLines(const FontAtlas& font, std::string_view text,
                                               float lineHeight, float maxWidth, bool wrap) {
    std::vector<std::string> lines;
    if (text.empty()) {
        return lines;
    }
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        if (wrap && maxWidth > 0.0f) {
            WrapParagraph(font, paragraph, lineHeight, maxWidth, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        start = end + 1;
    }
    return lines;
}

TextLayout::Block TextLayout::Arrange(const FontAtlas& font, const Text& label, glm::vec2 box,
                                      float pixelsPerUnit) {
    const auto layOut = [&](int fontSize) {
        Block block;
        block.fontSize = fontSize;
        block.lineHeight = static_cast<float>(fontSize) * pixelsPerUnit;
        block.lines = WrapLines(font, label.text, block.lineHeight, box.x, label.wrap);
        for (const std::string& line : block.lines) {
            block.size.x = std::max(block.size.x, font.LineWidth(line, block.lineHeight));
        }
        block.size.y = block.lineHeight * static_cast<float>(block.lines.size());
        return block;
    };
    const int largest = std::max(label.fontSize, 1);
    Block block = layOut(largest);
    if (label.bestFit) {
        const int smallest = std::clamp(label.minFontSize, 1, largest);
        for (int size = largest - 1; size >= smallest && !Fits(block, box); --size) {
            block = layOut(size);
        }
    }
    if (label.elideMiddle && block.size.x > box.x + kSlack) {
        block.size.x = 0.0f;
        for (std::string& line : block.lines) {
            if (font.LineWidth(line, block.lineHeight) > box.x + kSlack) {
                line = ElideMiddle(font, line, block.lineHeight, box.x);
            }
            block.size.x = std::max(block.size.x, font.LineWidth(line, block.lineHeight));
        }
    }
    return block;
}

bool TextLayout::Fits(const Block& block, glm::vec2 box) {
    return block.size.x <= box.x + kSlack && block.size.y <= box.y + kSlack;
}

ScreenRect TextLayout::LineRect(const Block& block, size_t index, const ScreenRect& rect,
                                TextAnchor alignment) {
    const int row = TextAnchorRow(alignment);
    const float slack = rect.height() - block.size.y;
    const float top = rect.max.y - slack * 0.5f * static_cast<float>(row);
    const float lineTop = top - block.lineHeight * static_cast<float>(index);
    return ScreenRect{{rect.min.x, lineTop - block.lineHeight}, {rect.max.x, lineTop}};
}

}  // namespace engine
