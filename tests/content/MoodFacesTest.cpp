// The happiness bands' faces: drawn for every band of the shipped data, told apart by colour,
// and shown by the dashboard when the band changes.

#include "content/MoodFaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/LevelCatalog.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "ui/DashboardUIHandler.h"

namespace fs = std::filesystem;

namespace {

// The mean colour of the face's opaque pixels.
glm::vec3 MeanColour(const engine::Texture& face) {
    // Each pixel counts by its alpha, so the clear corners add nothing and a half-transparent
    // pixel at the rim counts half.
    glm::vec3 sum(0.0f);
    float weight = 0.0f;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const glm::vec4 c = face.GetPixel(x, y);
            sum += glm::vec3(c) * c.a;
            weight += c.a;
        }
    }
    // A wholly clear picture has weight 0; it comes back as black instead of being divided by
    // zero.
    return weight > 0.0f ? sum / weight : sum;
}

class MoodFacesTest : public ::testing::Test {
protected:
    // The shutdown before the test, as well as after it, keeps objects left by an earlier test in
    // the same process out of this one.
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }
};

}  // namespace

TEST_F(MoodFacesTest, EveryShippedBandHasAFaceOfItsOwnColour) {
    LevelCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(LevelCatalog::DefaultFolder(), error)) << error;
    for (const char* name : {"Easy", "Normal"}) {
        const Difficulty* difficulty = catalog.FindDifficulty(name);
        ASSERT_NE(difficulty, nullptr) << name;
        const auto& bands = difficulty->HappinessLevels();
        // Pictures are told apart by address: two bands that share one texture leave the set
        // smaller than the list of bands.
        std::set<const engine::Texture*> pictures;
        std::vector<glm::vec3> colours;
        for (const Difficulty::HappinessLevel& band : bands) {
            ASSERT_NE(band.HappinessIcon(), nullptr);
            const engine::Texture* face = band.HappinessIcon()->texture;
            ASSERT_NE(face, nullptr)
                << name << " band " << band.HappinessBorder() << " has no picture";
            pictures.insert(face);
            colours.push_back(MeanColour(*face));
            // A round face: opaque in the middle, clear in the corners.
            EXPECT_EQ(face->GetPixel(face->width() / 2, face->height() / 2 + 2).a, 1.0f);
            // The first pixel stands for the corners. A face filling its whole square would fail
            // here.
            EXPECT_EQ(face->GetPixel(0, 0).a, 0.0f);
        }
        EXPECT_EQ(pictures.size(), bands.size()) << name << ": one face per band";
        // Neighbouring bands are compared, since those follow each other in play. Writing i + 1 <
        // size() rather than i < size() - 1 keeps an empty list from wrapping round to a huge
        // unsigned bound.
        for (size_t i = 0; i + 1 < colours.size(); ++i) {
            EXPECT_GT(glm::length(colours[i] - colours[i + 1]), 0.1f)
                << name << ": bands " << i << " and " << i + 1 << " look alike";
        }
        // The happiest band is green, the unhappiest red.
        EXPECT_GT(colours.front().g, colours.front().r) << name;
        // Red has to lead clearly, so an orange will not do: with green at 0.5, a red of 0.7 fails
        // because more than 0.75 is needed.
        EXPECT_GT(colours.back().r, colours.back().g * 1.5f) << name;
    }
}

TEST_F(MoodFacesTest, ABandChangeChangesTheDashboardsPicture) {
    LevelCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(LevelCatalog::DefaultFolder(), error)) << error;
    const auto& bands = catalog.FindDifficulty("Easy")->HappinessLevels();
    auto* dashboard = engine::GameObject::Create("Dashboard")->AddComponent<DashboardUIHandler>();
    dashboard->happinessIcon = engine::GameObject::Create("Mood")->AddComponent<engine::Image>();

    dashboard->UpdateHappinessIcon(bands.front());
    // The pointer is kept before the next update, which puts another picture into the same sprite.
    const engine::Texture* happy = dashboard->happinessIcon->sprite.texture;
    dashboard->UpdateHappinessIcon(bands.back());
    const engine::Texture* angry = dashboard->happinessIcon->sprite.texture;
    ASSERT_NE(happy, nullptr);
    ASSERT_NE(angry, nullptr);
    EXPECT_NE(happy, angry);
}

TEST_F(MoodFacesTest, AnUnknownMoodIsRefusedNamingTheBand) {
    EXPECT_EQ(MoodFaces::Draw("grumpy"), nullptr);
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("busgame-moods-" + std::to_string(::getpid()));
    // Leftovers have to go first, because a copy without an overwrite option fails on a file that
    // already exists.
    fs::remove_all(folder);
    fs::copy(LevelCatalog::DefaultFolder(), folder, fs::copy_options::recursive);
    std::stringstream text;
    text << std::ifstream(folder / "difficulties.json").rdbuf();
    std::string json = text.str();
    // Seven characters are the word with both its quotes. The first match alone is replaced, and
    // the error expected below relies on that being band 3 of the first difficulty.
    json.replace(json.find("\"angry\""), 7, "\"grumpy\"");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the catalog reads it.
    std::ofstream(folder / "difficulties.json") << json;

    LevelCatalog catalog;
    std::string error;
    EXPECT_FALSE(catalog.Load(folder.string(), error));
    // Searching backwards from position 0 can match nowhere but at the start, so this checks the
    // beginning of the message and leaves its ending free.
    EXPECT_EQ(error.rfind("difficulties.json: difficulties[0].happinessLevels[3].icon: no face is "
                          "called \"grumpy\" (happy, content, neutral, unhappy, angry)",
                          0),
              0u)
        << error;
    fs::remove_all(folder);
}
