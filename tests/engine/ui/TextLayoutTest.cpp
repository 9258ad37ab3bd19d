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
