// The settings say where the save lives, as the game opened it.

#include "ui/SaveLocationLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

class SaveLocationLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        char pattern[] = "/tmp/save-location-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        fs::remove_all(folder);
    }

    std::unique_ptr<engine::SqliteStore> Open(const std::string& name) {
        std::string error;
        auto store = engine::SqliteStore::TryOpen(folder + "/" + name, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    std::string folder;
};

}  // namespace

TEST_F(SaveLocationLabelTest, NamesTheSaveFileOrSaysNothingIsKept) {
    const auto plain = Open("save.db");
    EXPECT_EQ(Bus_UI::SaveLocationLabel::Describe(*plain), "Save file: " + folder + "/save.db");
    // A name with a line break or a stray byte is shown escaped, on one line.
    const auto odd = Open("odd\nname\xff.db");
    EXPECT_EQ(Bus_UI::SaveLocationLabel::Describe(*odd),
              "Save file: " + folder + "/odd\\nname\\xff.db");
    EXPECT_EQ(Bus_UI::SaveLocationLabel::Describe(engine::MemoryStore("no room")),
              "Save file: none, progress lasts for this session only");
}

TEST_F(SaveLocationLabelTest, FillsItsTextFromTheGamesStoreAtStart) {
    engine::Store::Use(Open("mine.db"));
    engine::GameObject* object = engine::GameObject::Create("SaveLocation");
    auto* text = object->AddComponent<engine::Text>();
    object->AddComponent<Bus_UI::SaveLocationLabel>();
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(text->text, "Save file: " + folder + "/mine.db");

    // Without a text to fill it switches itself off.
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<Bus_UI::SaveLocationLabel>();
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(lone->enabled());
}
