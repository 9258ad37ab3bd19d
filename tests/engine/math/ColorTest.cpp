#include "engine/math/Color.h"

#include <gtest/gtest.h>

using engine::Color;

TEST(Color, RgbConstructorIsOpaqueAndDefaultIsClear) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Color(), Color::Clear);
    EXPECT_FALSE(Color::Red == Color::Green);
}

TEST(Color, LerpClampsT) {
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Clear, Color::Red, 2.0f), Color::Red);
    EXPECT_EQ(Color::Lerp(Color::Clear, Color::Red, -1.0f), Color::Clear);
}

TEST(Color, ConvertsToAndFromVec4) {
    glm::vec4 v = Color(0.1f, 0.2f, 0.3f, 0.4f).ToVec4();
    EXPECT_EQ(v, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Color(v), Color(0.1f, 0.2f, 0.3f, 0.4f));
}
