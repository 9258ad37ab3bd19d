#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Text.h"

using engine::FontAtlas;
using engine::Text;
using engine::TextAnchor;
using engine::TextLayout;

namespace {

constexpr float kLine = 20.0f;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = FontAtlas::Default();
        if (font == nullptr) {
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
    }
    float Width(std::string_view s) const { return font->LineWidth(s, kLine); }
    std::shared_ptr<FontAtlas> font;
};

}  // namespace

TEST_F(TextLayoutTest, LineWidthIsTheLayoutsWidth) {
    EXPECT_NEAR(Width("Hello, driver"), font->Measure("Hello, driver", kLine).x, 1e-3f);
    EXPECT_NEAR(Width("ab cd"), Width("ab") + Width(" ") + Width("cd"), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFits) {
    struct Case {
        const char* text;
        const char* widthOf;  // the line width is this text's width
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb", "aaa bbb", true, {"aaa bbb"}},                  // exactly fits
        {"aaa bbb ccc", "aaa bbb", true, {"aaa bbb", "ccc"}},       // breaks, space dropped
        {"aaa bbb ccc", "aaa bb", true, {"aaa", "bbb", "ccc"}},     // one word a line
        {"aaa   aaa", "aaa", true, {"aaa", "aaa"}},                 // runs of spaces at a break
        {"aaa\nbbb ccc", "aaa bbb ccc", true, {"aaa", "bbb ccc"}},  // newlines always break
        {"aaa\n\naaa", "aaa", true, {"aaa", "", "aaa"}},            // an empty line stays
        {"aaa bbb ccc", "aaa", false, {"aaa bbb ccc"}},             // no wrap: runs on
        {"aaa\nbbb", "a", false, {"aaa", "bbb"}},                   // ... but newlines break
        {"", "aaa", true, {}},                                      // nothing to draw
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::WrapLines(*font, c.text, kLine, Width(c.widthOf), c.wrap), c.lines)
            << c.text << " in the width of '" << c.widthOf << "'";
    }
    EXPECT_EQ(TextLayout::WrapLines(*font, "aaa bbb", kLine, 0.0f),
              (std::vector<std::string>{"aaa bbb"}))
        << "no width to wrap in";
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
    const float width = Width("wwww");
    const auto lines = TextLayout::WrapLines(*font, "go wwwwwwwwww on", kLine, width);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "go");
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Width(line), width + 0.01f) << line;
        EXPECT_FALSE(line.empty());
        joined += line;
    }
    EXPECT_EQ(joined, "gowwwwwwwwww on") << "the next word joins the last piece";

    // Narrower than one character: a character a line, never an endless loop or an empty line.
    EXPECT_EQ(TextLayout::WrapLines(*font, "ab", kLine, 1.0f),
              (std::vector<std::string>{"a", "b"}));
    // Two-byte characters are never cut in half.
    for (const std::string& line : TextLayout::WrapLines(*font, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                                         kLine, Width("\xC3\xA9"))) {
        EXPECT_EQ(line, "\xC3\xA9");
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    Text label;
    label.text = "Follow the green arrow to the stop and open the doors there.";
    label.fontSize = 40;
    label.minFontSize = 8;
    const glm::vec2 box(300.0f, 90.0f);

    const TextLayout::Block fixed = TextLayout::Arrange(*font, label, box, 1.0f);
    EXPECT_EQ(fixed.fontSize, 40) << "without best fit the size stays";
    EXPECT_FALSE(TextLayout::Fits(fixed, box));
    for (const std::string& line : fixed.lines) {
        EXPECT_LE(font->LineWidth(line, fixed.lineHeight), box.x + 0.01f) << line;
    }

    label.bestFit = true;
    const TextLayout::Block fitted = TextLayout::Arrange(*font, label, box, 1.0f);
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_TRUE(TextLayout::Fits(fitted, box));
    EXPECT_GT(fitted.lines.size(), 1u);
    label.fontSize = fitted.fontSize + 1;
    label.bestFit = false;
    EXPECT_FALSE(TextLayout::Fits(TextLayout::Arrange(*font, label, box, 1.0f), box))
        << "one size larger does not fit";

    // Sizes are reference pixels: on a screen at half scale the same box holds the same size.
    label.bestFit = true;
    label.fontSize = 40;
    EXPECT_EQ(TextLayout::Arrange(*font, label, box * 0.5f, 0.5f).fontSize, fitted.fontSize);

    // Nothing fits a sliver: the smallest size, still laid out.
    const TextLayout::Block tiny = TextLayout::Arrange(*font, label, {300.0f, 2.0f}, 1.0f);
    EXPECT_EQ(tiny.fontSize, 8);
    EXPECT_FALSE(tiny.lines.empty());
}

TEST_F(TextLayoutTest, LinesStackFromTheAlignmentsRow) {
    TextLayout::Block block;
    block.lines = {"a", "b"};
    block.lineHeight = 10.0f;
    block.size = {5.0f, 20.0f};
    const engine::ScreenRect rect{{0.0f, 0.0f}, {100.0f, 60.0f}};
    struct Case {
        TextAnchor alignment;
        float firstTop;
    };
    const Case cases[] = {{TextAnchor::UpperRight, 60.0f},
                          {TextAnchor::MiddleCenter, 40.0f},
                          {TextAnchor::LowerLeft, 20.0f}};
    for (const Case& c : cases) {
        const engine::ScreenRect first = TextLayout::LineRect(block, 0, rect, c.alignment);
        const engine::ScreenRect second = TextLayout::LineRect(block, 1, rect, c.alignment);
        EXPECT_FLOAT_EQ(first.max.y, c.firstTop) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(first.height(), 10.0f);
        EXPECT_FLOAT_EQ(second.max.y, first.min.y);
        EXPECT_FLOAT_EQ(first.width(), 100.0f);
    }
}

// A one-line path too long for its box keeps both ends and loses its middle to "...", cut
// between whole characters; what fits, or wraps, stays whole.
TEST_F(TextLayoutTest, ElidingKeepsBothEndsOfALineTooWide) {
    Text label;
    label.fontSize = 20;
    label.wrap = false;
    label.elideMiddle = true;
    const std::string path = "/home/driver/.local/share/busgame/folders/deep/inside/save.db";
    struct Case {
        const char* name;
        std::string text;
        float width;
    };
    const Case cases[] = {
        {"a half", path, Width(path) * 0.5f},
        {"a third", path, Width(path) / 3.0f},
        {"accents", "/home/\xc3\xa9t\xc3\xa9/\xc3\xa9t\xc3\xa9/\xc3\xa9t\xc3\xa9/save.db",
         Width("/home/ete/ete")},
        {"one character each end", "abcdefgh", Width("a...h")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label.text = c.text;
        const TextLayout::Block block = TextLayout::Arrange(*font, label, {c.width, 40.0f}, 1.0f);
        ASSERT_EQ(block.lines.size(), 1u);
        const std::string& line = block.lines[0];
        EXPECT_TRUE(TextLayout::Fits(block, {c.width, 40.0f})) << line;
        EXPECT_LE(font->LineWidth(line, block.lineHeight), c.width + 0.01f) << line;
        const size_t dots = line.find("...");
        ASSERT_NE(dots, std::string::npos) << line;
        // What stands either side of the dots is the text's own beginning and end.
        EXPECT_EQ(c.text.compare(0, dots, line, 0, dots), 0) << line;
        const std::string tail = line.substr(dots + 3);
        EXPECT_TRUE(c.text.ends_with(tail)) << line;
        EXPECT_GE(dots, tail.size()) << "the beginning keeps the odd character";
        EXPECT_LE(dots, tail.size() + 4) << "both ends keep about as much: " << line;
        // Never half a character: each two-byte letter keeps its second byte.
        for (size_t i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if (byte == 0xC3) {
                ASSERT_LT(i + 1, line.size()) << line;
                EXPECT_EQ(static_cast<unsigned char>(line[i + 1]), 0xA9) << line;
            } else if (byte == 0xA9) {
                ASSERT_GT(i, 0u);
                EXPECT_EQ(static_cast<unsigned char>(line[i - 1]), 0xC3) << line;
            }
        }
    }
    label.text = "abcdefgh";
    EXPECT_EQ(TextLayout::Arrange(*font, label, {Width("a...h"), 40.0f}, 1.0f).lines[0], "a...h");

    // Text that fits stays as it is, so does text that wraps, and nothing is cut without asking.
    label.text = path;
    EXPECT_EQ(TextLayout::Arrange(*font, label, {Width(path) + 1.0f, 40.0f}, 1.0f).lines[0], path);
    label.elideMiddle = false;
    EXPECT_EQ(TextLayout::Arrange(*font, label, {50.0f, 40.0f}, 1.0f).lines[0], path);

    // Best fit shrinks first and cuts only what the smallest size cannot hold.
    label.elideMiddle = true;
    label.bestFit = true;
    label.minFontSize = 10;
    const TextLayout::Block shrunk =
        TextLayout::Arrange(*font, label, {font->LineWidth(path, 15.0f) + 0.5f, 40.0f}, 1.0f);
    EXPECT_EQ(shrunk.lines[0], path);
    EXPECT_LE(shrunk.fontSize, 15);
    const TextLayout::Block cut = TextLayout::Arrange(*font, label, {100.0f, 40.0f}, 1.0f);
    EXPECT_EQ(cut.fontSize, 10);
    EXPECT_NE(cut.lines[0].find("..."), std::string::npos);

    // Not even the dots fit: the dots are all that is left.
    label.bestFit = false;
    EXPECT_EQ(TextLayout::Arrange(*font, label, {1.0f, 40.0f}, 1.0f).lines[0], "...");
}
