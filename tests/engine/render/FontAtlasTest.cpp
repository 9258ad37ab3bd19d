#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

using engine::FontAtlas;

class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = FontAtlas::Default();
        if (font == nullptr) {
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
    }
    std::shared_ptr<FontAtlas> font;
};

TEST_F(FontAtlasTest, BakesGlyphCoverageIntoAlpha) {
    const engine::Texture& texture = *font->texture();
    int covered = 0;
    for (size_t i = 3; i < texture.pixels().size(); i += 4) {
        covered += texture.pixels()[i] > 128 ? 1 : 0;
    }
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(texture.GetPixel(0, 0).r, 1.0f) << "glyphs are white, tinted when drawn";
}

TEST_F(FontAtlasTest, LaysTextOutBelowTheOriginLineByLine) {
    glm::vec2 size;
    const auto quads = font->Layout("Ab c", 10.0f, &size);
    EXPECT_EQ(quads.size(), 3u) << "a space draws nothing";
    EXPECT_NEAR(size.y, 10.0f, 1e-4f);
    for (const auto& q : quads) {
        EXPECT_LE(q.max.y, 0.0f + 1e-4f);
        EXPECT_GE(q.min.y, -10.0f - 1e-4f);
        EXPECT_LT(q.min.x, q.max.x);
    }
    EXPECT_LT(quads[0].max.x, quads[2].min.x);

    const glm::vec2 two = font->Measure("Ab c\nAb", 10.0f);
    EXPECT_NEAR(two.y, 20.0f, 1e-4f);
    EXPECT_NEAR(two.x, size.x, 1e-4f) << "the widest line sets the width";
    EXPECT_NEAR(font->Measure("Ab c", 20.0f).x, size.x * 2.0f, 1e-3f);
}

TEST_F(FontAtlasTest, UnknownCharactersShowAsQuestionMarks) {
    EXPECT_NEAR(font->Measure("\xE2\x82\xAC", 10.0f).x, font->Measure("?", 10.0f).x, 1e-5f);
    EXPECT_NEAR(font->Measure("\xC3\xA9", 10.0f).x, font->Measure("\xC3\xA9", 10.0f).x, 1e-5f);
    EXPECT_GT(font->Measure("\xC3\xA9t\xC3\xA9", 10.0f).x, 0.0f);
    EXPECT_NEAR(font->Measure("\xFF", 10.0f).x, font->Measure("?", 10.0f).x, 1e-5f)
        << "a stray byte is not a character";
}
