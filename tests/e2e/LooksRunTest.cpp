// The real program's pictures under a virtual display: the sun's shadow of the bus on the road, and
// the weather's particles in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PastTutorialSave.h"
#include "ProgramRun.h"
#include "TestFolder.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Into a level from the main menu; `packs` presses of the next-pack arrow pick its pack. The bus
// stands at its first stop while the shots are taken.
std::string IntoLevel(int packs, int level) {
    std::string script = "click PlayButton\n";
    for (int i = 0; i < packs; ++i) {
        script += "click NextPackButton\n";
    }
    script += "click LevelButton" + std::to_string(level) +
              "\nuntil adCard Promotion 5\nwait 3\nkey Escape\nkey Enter\nuntil scene 2 20\n"
              "wait 3\n";
    return script;
}

// Every level of every pack playable.
void OpenEveryLevel(const fs::path& save) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT OR REPLACE INTO kv(key, value) VALUES('LevelSaveData', "
        "'0#0#0:1|0=1_1_400|1=1_1_300|2=1_1_300|3=1_1_300|4=1_1_300#"
        "1:1|0=1_1_300|1=1_1_300|2=1_1_300|3=1_1_300|4=1_1_300#"
        "2:1|0=1_1_300|1=1_1_300|2=1_1_300|3=1_1_300|4=1_1_300');";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

bool HaveDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The frame the script ends on, drawn at `quality`; null when the program failed.
std::shared_ptr<engine::Texture> Shot(const fs::path& folder, const std::string& name,
                                      const std::string& script, const std::string& quality,
                                      const std::string& extra = "") {
    const fs::path save = folder / (name + ".db");
    const fs::path steps = folder / (name + ".txt");
    const fs::path image = folder / (name + ".png");
    MakePastTutorialSave(save, 500);
    OpenEveryLevel(save);
    std::ofstream(steps) << script;
    // The software driver's own blocks are not ours to free.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + std::to_string(kWidth) + "x" +
        std::to_string(kHeight) + "x24' '" + std::getenv("BUSGAME_BINARY") +
        "' --seed 1 --traffic-scale 0 --width " + std::to_string(kWidth) + " --height " +
        std::to_string(kHeight) + " --quality " + quality + " " + extra + " --save '" +
        save.string() + "' --script '" + steps.string() + "' --screenshot '" + image.string() +
        "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return nullptr;
    }
    return engine::Texture::LoadFromFile(image.string());
}

float Luma(const engine::Texture& t, int x, int y) {
    const glm::vec4 c = t.GetPixel(x, y);
    return 255.0f * (0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
}

// The eight neighbours of a pixel, sorted by brightness.
std::array<float, 8> Ring(const engine::Texture& t, int x, int y) {
    std::array<float, 8> ring{};
    int k = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                ring[static_cast<size_t>(k++)] = Luma(t, x + dx, y + dy);
            }
        }
    }
    std::sort(ring.begin(), ring.end());
    return ring;
}

// Pixels of `shot` unlike the ring of their neighbours (the dots and one-pixel streaks particles
// make) where the same view without weather, `plain`, is smooth: sky, walls, road, not windows
// or edges.
int Specks(const engine::Texture& shot, const engine::Texture& plain) {
    int count = 0;
    for (int y = 1; y < shot.height() - 1; ++y) {
        for (int x = 1; x < shot.width() - 1; ++x) {
            const std::array<float, 8> around = Ring(plain, x, y);
            if (around.back() - around.front() > 6.0f ||
                std::abs(Luma(plain, x, y) - around[3]) > 6.0f) {
                continue;
            }
            const std::array<float, 8> ring = Ring(shot, x, y);
            if (std::abs(Luma(shot, x, y) - (ring[3] + ring[4]) / 2.0f) > 12.0f) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

// The same frame with and without the sun's shadow map: the road beside and below the bus is
// clearly darker with it. (Farther up the picture the two qualities' fog differs too.)
TEST(Looks, TheBusCastsItsShadowOnTheRoad) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    if (!HaveDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path folder = FreshTestFolder("looks-shadow");
    const std::string script = IntoLevel(0, 0);
    const auto lit = Shot(folder, "shadows", script, "medium");
    const auto flat = Shot(folder, "no-shadows", script, "low");
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(flat, nullptr);
    ASSERT_EQ(lit->width(), flat->width());

    // The bus: the yellow paint in the lower half of the picture (row 0 is the bottom).
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec4 c = flat->GetPixel(x, y);
            if (c.r > 0.75f && c.g > 0.6f && c.b < 0.35f) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    ASSERT_GT(right - left, kWidth / 10) << "the bus is not where the chase view puts it";
    ASSERT_GT(top - bottom, kHeight / 10);

    // Its shadow hugs it: most of its rows have road just beside it that the shadow darkens. A
    // tree's shadow could cross a few rows, not the bus's whole length.
    constexpr int kBeside = 14;
    int shadedRows = 0;
    for (int y = bottom; y <= top; ++y) {
        int darker = 0;
        for (int x = std::max(0, left - kBeside); x < std::min(kWidth, right + kBeside); ++x) {
            if (x >= left && x <= right) {
                continue;
            }
            const float before = Luma(*flat, x, y);
            darker += before > 30.0f && Luma(*lit, x, y) < 0.8f * before ? 1 : 0;
        }
        shadedRows += darker >= 3 ? 1 : 0;
    }
    EXPECT_GT(shadedRows, (top - bottom + 1) / 2)
        << "no shadow beside the bus over most of its length";
}

// Rain and snow fill the air with streaks and flakes: the same level's view in its own clear
// weather and in rain and snow, specks counted where the clear view is smooth.
TEST(Looks, RainAndSnowFallAsParticles) {
    ASSERT_NE(std::getenv("BUSGAME_BINARY"), nullptr) << "BUSGAME_BINARY is not set";
    if (!HaveDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path folder = FreshTestFolder("looks-weather");
    const std::string script = IntoLevel(0, 1);
    const auto clear = Shot(folder, "clear", script, "high", "--weather none");
    const auto again = Shot(folder, "clear-again", script, "high", "--weather none");
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(again, nullptr);
    const int still = Specks(*again, *clear);
    for (const char* weather : {"rain", "snow"}) {
        const auto shot =
            Shot(folder, weather, script, "high", std::string("--weather ") + weather);
        ASSERT_NE(shot, nullptr) << weather;
        const int specks = Specks(*shot, *clear);
        EXPECT_GT(specks, 80) << weather << ": no particles seen";
        EXPECT_GT(specks, 10 * still + 50) << weather << " against a second clear view " << still;
    }
}
