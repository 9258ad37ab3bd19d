// The city's textures drawn in code: each a power of two in size, made once and kept, tiled ones
// without a seam where their edges meet, the night windows partly lit, and the pictures with
// words different for different words.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/CityTextures.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

namespace {

using engine::Texture;
using Make = std::function<std::shared_ptr<Texture>()>;

struct Case {
    std::string name;
    Make make;
    bool tiledAcross;  // its left and right edges meet
    bool tiledUp;      // its bottom and top edges meet
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int v = 0; v < CityTextures::kFacadeVariants; ++v) {
        cases.push_back(
            {"Facade" + std::to_string(v), [v] { return CityTextures::Facade(v); }, true, true});
        cases.push_back({"FacadeLights" + std::to_string(v),
                         [v] { return CityTextures::FacadeLights(v); }, true, true});
    }
    for (int v = 0; v < CityTextures::kShopVariants; ++v) {
        // A shop is one storey: it repeats along the street only.
        cases.push_back({"ShopFront" + std::to_string(v),
                         [v] { return CityTextures::ShopFront(v); }, true, false});
    }
    for (int v = 0; v < CityTextures::kRoofVariants; ++v) {
        cases.push_back(
            {"Roof" + std::to_string(v), [v] { return CityTextures::Roof(v); }, true, true});
    }
    for (const Case& ground : std::vector<Case>{{"Asphalt", CityTextures::Asphalt, true, true},
                                                {"Pavement", CityTextures::Pavement, true, true},
                                                {"Kerb", CityTextures::Kerb, true, true},
                                                {"Grass", CityTextures::Grass, true, true},
                                                {"Marking", CityTextures::Marking, true, true},
                                                {"Ballast", CityTextures::Ballast, true, true}}) {
        cases.push_back(ground);
    }
    for (int v = 0; v < CityTextures::kPosterVariants; ++v) {
        cases.push_back(
            {"Poster" + std::to_string(v), [v] { return CityTextures::Poster(v); }, false, false});
    }
    cases.push_back({"StopSign", CityTextures::StopSign, false, false});
    cases.push_back(
        {"Timetable", [] { return CityTextures::TimetableBoard("First Ride"); }, false, false});
    cases.push_back(
        {"Destination", [] { return CityTextures::DestinationSign("First Ride"); }, false, false});
    return cases;
}

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

float Luminance(const glm::vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The mean colour difference between two lines of pixels: column `a` against column `b`, or
// row against row when `rows`.
float LineDifference(const Texture& t, int a, int b, bool rows) {
    const int length = rows ? t.width() : t.height();
    float sum = 0.0f;
    for (int i = 0; i < length; ++i) {
        const glm::vec4 d =
            rows ? t.GetPixel(i, a) - t.GetPixel(i, b) : t.GetPixel(a, i) - t.GetPixel(b, i);
        sum += (std::abs(d.r) + std::abs(d.g) + std::abs(d.b)) / 3.0f;
    }
    return sum / static_cast<float>(length);
}

// Where the edges meet, the step from one line to the next is no bigger than steps elsewhere.
void ExpectSeamless(const Texture& t, bool rows, const std::string& name) {
    const int count = rows ? t.height() : t.width();
    float inside = 0.0f;
    for (int i = 0; i + 1 < count; ++i) {
        inside += LineDifference(t, i, i + 1, rows);
    }
    inside /= static_cast<float>(count - 1);
    const float seam = LineDifference(t, 0, count - 1, rows);
    EXPECT_LE(seam, inside * 1.5f + 0.01f) << name << (rows ? " top to bottom" : " left to right");
}

bool HaveFont() {
    return !engine::FontAtlas::FindDefaultFontPath().empty();
}

}  // namespace

TEST(CityTextures, EveryTextureIsMadeOnceAtAPowerOfTwoAndTiledOnesHaveNoSeam) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Texture> texture = c.make();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(PowerOfTwo(texture->width()) && PowerOfTwo(texture->height()))
            << texture->width() << " x " << texture->height();
        EXPECT_EQ(c.make(), texture) << "a second call draws it again";
        const bool tiled = c.tiledAcross || c.tiledUp;
        EXPECT_EQ(texture->wrapMode, tiled ? Texture::WrapMode::Repeat : Texture::WrapMode::Clamp);
        if (c.tiledAcross) {
            ExpectSeamless(*texture, false, c.name);
        }
        if (c.tiledUp) {
            ExpectSeamless(*texture, true, c.name);
        }
    }
}

// At night some windows glow and some stay dark: the glass of the day picture says where the
// windows are.
TEST(CityTextures, FacadeLightsLightSomeWindowsAndLeaveOthersDark) {
    for (int v = 0; v < CityTextures::kFacadeVariants; ++v) {
        SCOPED_TRACE(v);
        const std::shared_ptr<Texture> day = CityTextures::Facade(v);
        const std::shared_ptr<Texture> night = CityTextures::FacadeLights(v);
        ASSERT_EQ(day->width(), night->width());
        ASSERT_EQ(day->height(), night->height());
        int lit = 0;
        int dark = 0;
        for (int y = 0; y < day->height(); ++y) {
            for (int x = 0; x < day->width(); ++x) {
                const glm::vec4 d = day->GetPixel(x, y);
                const float glow = Luminance(night->GetPixel(x, y));
                if (d.b > d.r + 0.07f) {
                    lit += glow > 0.3f ? 1 : 0;
                    dark += glow < 0.05f ? 1 : 0;
                }
            }
        }
        EXPECT_GT(lit, 500);
        EXPECT_GT(dark, 500);
        // The storeys of one picture are lit unlike each other, so a tall wall at night shows no
        // column of lit windows repeating floor by floor.
        const int band = night->height() / CityTextures::kFacadeStoreys;
        int differing = 0;
        for (int y = 0; y < band; ++y) {
            for (int x = 0; x < night->width(); ++x) {
                const bool first = Luminance(night->GetPixel(x, y)) > 0.3f;
                for (int r = 1; r < CityTextures::kFacadeStoreys; ++r) {
                    differing += first != (Luminance(night->GetPixel(x, y + r * band)) > 0.3f);
                }
            }
        }
        EXPECT_GT(differing, 500);
    }
}

TEST(CityTextures, TimetableShowsItsTitleAndTheSignItsText) {
    if (!HaveFont()) {
        GTEST_SKIP() << "no font to write with";
    }
    const std::shared_ptr<Texture> first = CityTextures::TimetableBoard("First Ride");
    const std::shared_ptr<Texture> other = CityTextures::TimetableBoard("Night Line");
    ASSERT_EQ(first->width(), other->width());
    ASSERT_EQ(first->height(), other->height());
    int different = 0;
    for (int y = 0; y < first->height(); ++y) {
        for (int x = 0; x < first->width(); ++x) {
            different += first->GetPixel(x, y) != other->GetPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(different, 100);

    // Amber dots, and more of them for a longer text.
    auto amber = [](const Texture& sign) {
        int count = 0;
        for (int y = 0; y < sign.height(); ++y) {
            for (int x = 0; x < sign.width(); ++x) {
                const glm::vec4 c = sign.GetPixel(x, y);
                count += c.r > 0.8f && c.g > 0.4f && c.b < 0.3f ? 1 : 0;
            }
        }
        return count;
    };
    const int shortText = amber(*CityTextures::DestinationSign("I"));
    const int longText = amber(*CityTextures::DestinationSign("Around the Block"));
    EXPECT_GT(shortText, 0);
    EXPECT_GT(longText, shortText * 3);
}
