// The pictures drawn in code for the menus: the driving lessons' pages, the level packs and the
// padlock. Each must be there at its size, show something, and not be mistaken for another.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/PackPictures.h"
#include "content/TutorialPictures.h"
#include "engine/render/Texture.h"

namespace {

// What a glance at a picture takes in: how much of it is opaque, how many flat colours it shows
// (a colour counts when it fills a patch, not just an anti-aliased edge), and its mean colour.
struct Look {
    int opaque = 0;
    int flatColours = 0;
    glm::vec3 mean{0.0f};
};

Look LookAt(const engine::Texture& picture) {
    Look look;
    std::map<std::array<int, 4>, int> counts;
    float weight = 0.0f;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const glm::vec4 c = picture.GetPixel(x, y);
            look.mean += glm::vec3(c) * c.a;
            weight += c.a;
            if (c.a == 1.0f) {
                ++look.opaque;
                ++counts[{static_cast<int>(std::lround(c.r * 255.0f)),
                          static_cast<int>(std::lround(c.g * 255.0f)),
                          static_cast<int>(std::lround(c.b * 255.0f)), 255}];
            }
        }
    }
    for (const auto& [colour, count] : counts) {
        look.flatColours += count >= 12 ? 1 : 0;
    }
    look.mean = weight > 0.0f ? look.mean / weight : look.mean;
    return look;
}

// The mean difference of two pictures of the same size, over all four channels (0: the same).
float Difference(const engine::Texture& a, const engine::Texture& b) {
    float sum = 0.0f;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const glm::vec4 d = glm::abs(a.GetPixel(x, y) - b.GetPixel(x, y));
            sum += d.r + d.g + d.b + d.a;
        }
    }
    return sum / (4.0f * static_cast<float>(a.width() * a.height()));
}

void ExpectSize(const engine::Texture& picture, int width, int height, const std::string& what) {
    EXPECT_EQ(picture.width(), width) << what;
    EXPECT_EQ(picture.height(), height) << what;
    EXPECT_EQ(picture.format(), engine::Texture::Format::RGBA8) << what;
}

// Pairs of pictures that differ by less than this look alike at a glance.
constexpr float kAlike = 0.02f;

const glm::vec4 kYellow{0.96f, 0.76f, 0.18f, 1.0f};
const glm::vec4 kBlue{0.25f, 0.60f, 0.90f, 1.0f};

}  // namespace

TEST(PicturesTest, EveryLessonPageHasAPictureOfItsOwn) {
    ASSERT_EQ(TutorialPictures::Count(), 6);
    std::vector<std::shared_ptr<engine::Texture>> pages;
    for (int page = 0; page < TutorialPictures::Count(); ++page) {
        const std::string what = "page " + std::to_string(page);
        auto picture = TutorialPictures::Draw(page);
        ASSERT_NE(picture, nullptr) << what;
        ExpectSize(*picture, 192, 120, what);
        const Look look = LookAt(*picture);
        // A card filling most of the picture, with a scene of several colours on it...
        EXPECT_GT(look.opaque, picture->width() * picture->height() * 3 / 4) << what;
        EXPECT_GE(look.flatColours, 10) << what;
        // ...whose rounded corners leave the picture's corners clear.
        EXPECT_EQ(picture->GetPixel(0, 0).a, 0.0f) << what;
        EXPECT_EQ(picture->GetPixel(picture->width() - 1, picture->height() - 1).a, 0.0f) << what;
        pages.push_back(std::move(picture));
    }
    for (size_t a = 0; a < pages.size(); ++a) {
        for (size_t b = a + 1; b < pages.size(); ++b) {
            EXPECT_GT(Difference(*pages[a], *pages[b]), kAlike)
                << "pages " << a << " and " << b << " look alike";
        }
    }
}

TEST(PicturesTest, ALessonPageOutsideTheLessonsHasNoPicture) {
    for (const int page : {-1, 6, 7, INT_MAX, INT_MIN}) {
        EXPECT_EQ(TutorialPictures::Draw(page), nullptr) << page;
    }
}

TEST(PicturesTest, EveryPackHasAFullPictureOfItsOwn) {
    // Beyond the three kinds of scene the pictures come round again, placed differently.
    std::vector<std::shared_ptr<engine::Texture>> packs;
    for (size_t index = 0; index < 7; ++index) {
        const std::string what = "pack " + std::to_string(index);
        auto picture = PackPictures::Draw(index, kYellow);
        ASSERT_NE(picture, nullptr) << what;
        ExpectSize(*picture, 256, 144, what);
        const Look look = LookAt(*picture);
        EXPECT_EQ(look.opaque, picture->width() * picture->height()) << what;
        EXPECT_GE(look.flatColours, 10) << what;
        packs.push_back(std::move(picture));
    }
    for (size_t a = 0; a < packs.size(); ++a) {
        for (size_t b = a + 1; b < packs.size(); ++b) {
            EXPECT_GT(Difference(*packs[a], *packs[b]), kAlike)
                << "packs " << a << " and " << b << " look alike";
        }
    }
}

TEST(PicturesTest, APacksPictureIsTintedByItsColourAndTheSameEachTime) {
    for (size_t index = 0; index < 3; ++index) {
        const auto yellow = PackPictures::Draw(index, kYellow);
        const auto blue = PackPictures::Draw(index, kBlue);
        EXPECT_EQ(Difference(*yellow, *PackPictures::Draw(index, kYellow)), 0.0f) << index;
        EXPECT_GT(Difference(*yellow, *blue), kAlike) << index;
        const glm::vec3 warm = LookAt(*yellow).mean;
        const glm::vec3 cool = LookAt(*blue).mean;
        EXPECT_GT(warm.r - warm.b, cool.r - cool.b + 0.1f) << index;
    }
}

TEST(PicturesTest, ThePadlockIsALightBodyWithADarkKeyholeOnAClearGround) {
    const auto lock = PackPictures::DrawLock();
    ASSERT_NE(lock, nullptr);
    ExpectSize(*lock, 64, 64, "padlock");
    const Look look = LookAt(*lock);
    EXPECT_GT(look.opaque, 64 * 64 / 4);
    EXPECT_GE(look.flatColours, 3);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63},
                               std::pair{63, 63}, std::pair{32, 40}}) {
        EXPECT_EQ(lock->GetPixel(x, y).a, 0.0f)
            << "clear at " << x << "," << y << " (a corner, or inside the shackle)";
    }
    const glm::vec4 body = lock->GetPixel(18, 30);
    EXPECT_EQ(body.a, 1.0f);
    EXPECT_GT(body.r + body.g + body.b, 2.4f);
    const glm::vec4 keyhole = lock->GetPixel(32, 20);
    EXPECT_EQ(keyhole.a, 1.0f);
    EXPECT_LT(keyhole.r + keyhole.g + keyhole.b, 1.0f);
    // The shackle stands above the body.
    EXPECT_EQ(lock->GetPixel(32, 49).a, 1.0f);
}
