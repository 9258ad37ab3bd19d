#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "level/Level.h"
#include "level/LevelPack.h"

using namespace engine;

namespace {

class LevelSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Shutdown(); }
    void TearDown() override { Engine::Shutdown(); }

    Level* MakeLevel(bool unlocked = false, bool completed = false, int score = 0) {
        Level* level = CreateTemplate("level")->AddComponent<Level>();
        level->Unlocked = unlocked;
        level->Completed = completed;
        level->Score = score;
        return level;
    }

    LevelPack MakePack(int levels) {
        LevelPack pack;
        for (int i = 0; i < levels; ++i) {
            pack.levelsOfThisPack.push_back(MakeLevel());
        }
        return pack;
    }
};

struct LevelState {
    bool unlocked, completed;
    int score;
};

}  // namespace

TEST_F(LevelSaveDataTest, LevelStringWriteAndRead) {
    EXPECT_EQ(MakeLevel(true, true, 1250)->GetSaveData(), "1_1_1250");
    EXPECT_EQ(MakeLevel()->GetSaveData(), "0_0_0");
    EXPECT_EQ(MakeLevel(true, false, -40)->GetSaveData(), "1_0_-40");

    struct Case {
        const char* text;
        LevelState expected;
    };
    // Every case starts from an unlocked, completed level with score 77.
    const Case cases[] = {
        {"1_0_abc", {true, false, 0}},
        {"2_1_5", {true, true, 5}},
        {"1_1", {true, true, 77}},  // wrong field count: unchanged
        {"1_1_1_1", {true, true, 77}},
        {"x_y_3", {false, false, 3}},  // a flag that does not parse clears it
        {"0_0_", {false, false, 0}},   // an empty score reads 0
        {" 1 _ 0 _ -9 ", {true, false, -9}},
        {"", {true, true, 77}},
    };
    for (const Case& c : cases) {
        Level* level = MakeLevel(true, true, 77);
        level->SetData(c.text);
        EXPECT_EQ(level->Unlocked, c.expected.unlocked) << c.text;
        EXPECT_EQ(level->Completed, c.expected.completed) << c.text;
        EXPECT_EQ(level->Score, c.expected.score) << c.text;
    }
}

TEST_F(LevelSaveDataTest, PackStringWriteAndRead) {
    LevelPack pack = MakePack(3);
    pack.levelsOfThisPack[0]->Unlocked = true;
    pack.levelsOfThisPack[0]->Completed = true;
    pack.levelsOfThisPack[0]->Score = 900;
    pack.levelsOfThisPack[1]->Unlocked = true;
    EXPECT_EQ(pack.GetSaveData(), "1|0=1_1_900|1=1_0_0|2=0_0_0");

    LevelPack copy = MakePack(3);
    copy.Unlocked = false;
    copy.SetSaveData(pack.GetSaveData());
    EXPECT_EQ(copy.GetSaveData(), pack.GetSaveData());
}

TEST_F(LevelSaveDataTest, PackStringToleratesMalformedFields) {
    struct Case {
        const char* text;
        bool packUnlocked;
        std::string levels;  // the three level strings joined by ','
    };
    // Every case starts from a locked pack whose levels are all 0_0_0.
    const Case cases[] = {
        {"x|0=1_1_10", false, "1_1_10,0_0_0,0_0_0"},       // flag kept, level 0 filled
        {"0|5=1_1_10", false, "0_0_0,0_0_0,0_0_0"},        // index out of range
        {"1", true, "0_0_0,0_0_0,0_0_0"},                  // no level fields
        {"1|2=1_0_3|0=1_1_1", true, "1_1_1,0_0_0,1_0_3"},  // positions come from the string
        {"1|1=1_1_1=2|x=1_1_1||-1=1_1_1", true, "0_0_0,0_0_0,0_0_0"},
        {"", false, "0_0_0,0_0_0,0_0_0"},
    };
    for (const Case& c : cases) {
        LevelPack pack = MakePack(3);
        pack.Unlocked = false;
        pack.SetSaveData(c.text);
        EXPECT_EQ(pack.Unlocked, c.packUnlocked) << c.text;
        std::string levels;
        for (const auto& level : pack.LevelsOfThisPack()) {
            levels += (levels.empty() ? "" : ",") + level->GetSaveData();
        }
        EXPECT_EQ(levels, c.levels) << c.text;
    }
}

TEST_F(LevelSaveDataTest, GetLevelPartOutsideTheListIsNothing) {
    Level* level = MakeLevel();
    level->theLevelParts.resize(2);
    EXPECT_NE(level->GetLevelPart(1), nullptr);
    EXPECT_EQ(level->GetLevelPart(2), nullptr);
    EXPECT_EQ(level->GetLevelPart(-1), nullptr);
}
