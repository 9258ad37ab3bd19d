/*
 * Checks which buttons, locks, captions and description the level select panel shows for packs
 * built in memory. SetUp wires a panel of five slots, and MakePack builds the packs. A test either
 * selects a pack through GameManager::SetLevelPack, which the panel hears only while active, or
 * hands it straight to ShowLevel. Slots sums up the buttons as a string, and ExpectShows compares
 * it together with the pack's name, picture, colour and lock.
 */
#include "ui/LevelSelectPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "level/Level.h"
#include "level/LevelPack.h"

using namespace Bus_UI;
using engine::GameObject;

namespace {

constexpr int kSlots = 5;

class LevelSelectPanelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* object = GameObject::Create("level select");
        // Inactive while the fields are filled in, so that the panel wakes with all of them set.
        object->SetActive(false);
        panel = object->AddComponent<LevelSelectPanel>();
        levelImage = GameObject::Create("picture")->AddComponent<engine::RawImage>();
        panel->levelImage = levelImage;
        tinted = GameObject::Create("tinted")->AddComponent<engine::Image>();
        // The null entry here and the one in showOnLocked are references left unset; the panel has
        // to pass over them whenever it shows a pack.
        panel->coloredImages = {tinted, nullptr};
        packName = GameObject::Create("pack name")->AddComponent<engine::Text>();
        panel->packName = packName;
        onLocked = GameObject::Create("on locked");
        onUnlocked = GameObject::Create("on unlocked");
        panel->showOnLocked = {onLocked, nullptr};
        panel->showOnUnlocked = {onUnlocked};
        for (int i = 0; i < kSlots; ++i) {
            GameObject* button = GameObject::Create("level " + std::to_string(i));
            GameObject* lock = GameObject::Create("lock");
            lock->transform().SetParent(&button->transform());
            panel->levelButtons.push_back({button, lock});
        }
        object->SetActive(true);
    }

    // A pack whose levels are unlocked as given.
    LevelPack& MakePack(const std::string& name, bool unlocked, std::vector<bool> levelsUnlocked,
                        engine::Color colour) {
        auto pack = std::make_unique<LevelPack>();
        pack->nameOfPack = name;
        pack->Unlocked = unlocked;
        pack->colorOfPack = colour;
        pictures.push_back(std::make_unique<engine::Texture>(2, 2));
        // The pack gets a bare pointer; the texture itself is owned by pictures and lasts as long
        // as the fixture.
        pack->pictureOfPack = pictures.back().get();
        for (bool open : levelsUnlocked) {
            Level* level = engine::CreateTemplate("level")->AddComponent<Level>();
            level->Unlocked = open;
            pack->levelsOfThisPack.emplace_back(level);
        }
        packs.push_back(std::move(pack));
        return *packs.back();
    }

    // Per slot: "-" hidden, "L" shown with its lock, "o" shown open.
    std::string Slots() const {
        std::string shown;
        for (const auto& slot : panel->levelButtons) {
            // The button is asked first, because activeSelf speaks only for the object itself: a
            // lock under a hidden button can still be active.
            shown += !slot.Parent->activeSelf() ? '-' : slot.Lock->activeSelf() ? 'L' : 'o';
        }
        return shown;
    }

    // The pack the panel shows, judged by every field that shows it.
    void ExpectShows(const LevelPack& pack, const std::string& slots) const {
        EXPECT_EQ(packName->text, pack.NameOfPack());
        EXPECT_EQ(levelImage->texture, pack.PictureOfPack());
        EXPECT_EQ(tinted->color, pack.ColorOfPack().ToVec4());
        EXPECT_EQ(onLocked->activeSelf(), !pack.Unlocked);
        EXPECT_EQ(onUnlocked->activeSelf(), pack.Unlocked);
        EXPECT_EQ(Slots(), slots);
    }

    LevelSelectPanel* panel = nullptr;
    engine::RawImage* levelImage = nullptr;
    engine::Image* tinted = nullptr;
    engine::Text* packName = nullptr;
    GameObject* onLocked = nullptr;
    GameObject* onUnlocked = nullptr;
    std::vector<std::unique_ptr<engine::Texture>> pictures;
    // Held by pointer so that a growing vector leaves the packs where they are. MakePack returns
    // references, and tests keep them while making further packs.
    std::vector<std::unique_ptr<LevelPack>> packs;
};

}  // namespace

TEST_F(LevelSelectPanelTest, BeforeItsFirstFrameItShowsThePackSelectedEarlier) {
    LevelPack& pack = MakePack("City", true, {true, false, false}, engine::Color::Blue);
    // Selected while the panel was not listening yet, as in an earlier scene.
    panel->gameObject().SetActive(false);
    GameManager::Instance()->SetLevelPack(&pack, 0);
    panel->gameObject().SetActive(true);
    // Buttons and locks are created active and nothing has written to them yet, hence five times
    // L. The switch was missed, so the panel has to fetch the selection itself in its first frame.
    EXPECT_EQ(Slots(), "LLLLL") << "as authored until the first frame";
    Frame();
    ExpectShows(pack, "oLL--");
}

TEST_F(LevelSelectPanelTest, ShowsEverySwitchedPackAndKeepsItWhenTheSelectionIsCleared) {
    // The first frame passes before this test makes a pack, so what the panel shows below comes
    // from the switches alone.
    Frame();
    struct Step {
        const char* name;
        LevelPack* pack;  // null clears the selection
        const LevelPack* shown;
        const char* slots;
        int32_t buttons, locked;
    };
    LevelPack& three = MakePack("Harbour", true, {true, false, true}, engine::Color::Blue);
    LevelPack& two = MakePack("Hills", false, {false, false}, engine::Color::Yellow);
    LevelPack& five = MakePack("Centre", true, {true, true, true, true, false}, engine::Color::Red);
    // The order matters. Clearing follows a shown pack, so that there is something to keep, and
    // three levels follow five, so that the last two buttons have to be hidden again. Buttons
    // counts the slots shown and locked the L among them: "oLo--" gives 3 and 1.
    const Step steps[] = {
        {"3 levels on 5 slots", &three, &three, "oLo--", 3, 1},
        {"2 levels of a locked pack", &two, &two, "LL---", 2, 2},
        {"cleared selection", nullptr, &two, "LL---", 2, 2},
        {"every slot used", &five, &five, "ooooL", 5, 1},
        {"fewer levels again", &three, &three, "oLo--", 3, 1},
    };
    int32_t index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The index differs at each selection, even for a pack shown before: "Harbour" gets 0 and
        // later 3. No frame runs before the check, so the panel has to be up to date when
        // SetLevelPack returns.
        GameManager::Instance()->SetLevelPack(s.pack, s.pack != nullptr ? index++ : -5);
        ExpectShows(*s.shown, s.slots);
        EXPECT_EQ(panel->ShownLevelButtons(), s.buttons);
        EXPECT_EQ(panel->LockedLevels(), s.locked);
    }
}

TEST_F(LevelSelectPanelTest, ALevelThatNoLongerExistsShowsLocked) {
    LevelPack& pack = MakePack("Old", true, {true, true}, engine::Color::Green);
    // The pack keeps its entry and only the level behind it is gone. It still counts as two
    // levels, so the second button is shown, but with its lock.
    engine::DestroyImmediate(&pack.levelsOfThisPack[1]->gameObject());
    panel->ShowLevel(&pack);
    EXPECT_EQ(Slots(), "oL---");
}

TEST_F(LevelSelectPanelTest, AHiddenPanelIgnoresSwitchesUntilShownAgain) {
    Frame();
    LevelPack& first = MakePack("First", true, {true}, engine::Color::Blue);
    LevelPack& second = MakePack("Second", true, {true, true}, engine::Color::Red);
    GameManager::Instance()->SetLevelPack(&first, 0);
    panel->gameObject().SetActive(false);
    GameManager::Instance()->SetLevelPack(&second, 1);
    // No frame is needed to see this: a listening panel would have changed its name within the
    // call.
    EXPECT_EQ(packName->text, "First");
    panel->gameObject().SetActive(true);
    GameManager::Instance()->SetLevelPack(&first, 0);
    ExpectShows(first, "o----");
}

TEST_F(LevelSelectPanelTest, CaptionsNameEachRouteAndItsBestScoreOnceWon) {
    std::vector<engine::Text*> captions;
    for (int i = 0; i < 2; ++i) {
        captions.push_back(GameObject::Create("caption")->AddComponent<engine::Text>());
        panel->levelCaptions.push_back(captions.back());
    }
    LevelPack& pack = MakePack("Harbour", true, {true, false, true}, engine::Color::White);
    Level& first = *pack.levelsOfThisPack[0];
    first.nameOfLevel = "Ferry Connection";
    first.Completed = true;
    first.Score = 915;
    pack.levelsOfThisPack[1]->nameOfLevel = "Night Line";
    panel->ShowLevel(&pack);
    // Slots without a caption, like the third here, are only shown or hidden.
    EXPECT_EQ(Slots(), "oLo--");
    // The number is the slot counted from one. The score line comes only with a completed level,
    // while a locked one still shows its name.
    EXPECT_EQ(captions[0]->text, "1. Ferry Connection\nBest: 915");
    EXPECT_EQ(captions[1]->text, "2. Night Line");
    // With no level only the number is left: slot 4 reads 5.
    EXPECT_EQ(LevelSelectPanel::Caption(4, nullptr), "5");
}

// The line under the routes tells of the level under the mouse, locked or not; away from the
// buttons, of the first open level not yet won, or once all are won of the last open one.
TEST_F(LevelSelectPanelTest, TheDescriptionTellsTheRouteUnderTheMouseElseTheNextToPlay) {
    auto* line = GameObject::Create("description")->AddComponent<engine::Text>();
    panel->levelDescription = line;
    LevelPack& pack = MakePack("Harbour", true, {true, true, false}, engine::Color::White);
    const char* routes[] = {"Along the quay.", "Round the docks.", "Out to the lighthouse."};
    for (size_t i = 0; i < 3; ++i) {
        pack.levelsOfThisPack[i]->descriptionOfLevel = routes[i];
    }
    pack.levelsOfThisPack[0]->Completed = true;
    // The first three buttons side by side on a screen of their own, clear of the mouse's
    // starting point in the corner.
    auto* canvas = GameObject::Create("canvas")->AddComponent<engine::Canvas>();
    for (size_t i = 0; i < 3; ++i) {
        GameObject* button = panel->levelButtons[i].Parent.Get();
        button->transform().SetParent(&canvas->transform(), false);
        auto* rect = button->AddComponent<engine::RectTransform>();
        // With anchors and pivot in one corner, button i spans x from 100 + 300i to 300 + 300i and
        // y from 100 to 200, so the three cover x 100 to 300, 400 to 600 and 700 to 900.
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = {100.0f + 300.0f * static_cast<float>(i), 100.0f};
        rect->sizeDelta = {200.0f, 100.0f};
        button->AddComponent<engine::Image>();
    }
    panel->ShowLevel(&pack);
    // The pointer at x 750 is over slot 2, which is locked and described all the same. The one at
    // 1000 is past the buttons and the one at 350 in the gap between the first two; both fall back
    // to slot 1, since slot 0 is already won.
    const struct {
        glm::vec2 pointer;
        int32_t slot;
    } cases[] = {{{150, 150}, 0}, {{750, 150}, 2}, {{1000, 600}, 1}, {{350, 150}, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(panel->DescribedSlot(c.pointer), c.slot) << c.pointer.x << "," << c.pointer.y;
    }
    EXPECT_EQ(line->text, "Route 2: Round the docks.") << "the next level to play";
    pack.levelsOfThisPack[1]->Completed = true;
    // Slot 2 is not won either, but it is locked and so is not offered.
    EXPECT_EQ(panel->DescribedSlot({1000, 600}), 1) << "all open ones won: the last of them";
    EXPECT_EQ(LevelSelectPanel::Description(2, pack.levelsOfThisPack[2].Get()),
              "Route 3: Out to the lighthouse.");
    pack.levelsOfThisPack[2]->descriptionOfLevel.clear();
    // Without a description the "Route 3:" in front is dropped too, leaving no bare heading.
    EXPECT_EQ(LevelSelectPanel::Description(2, pack.levelsOfThisPack[2].Get()), "");
    // A locked pack shows no routes, and tells of none.
    LevelPack& locked = MakePack("Hills", false, {false}, engine::Color::Green);
    panel->ShowLevel(&locked);
    // The pointer is off the buttons, and with the pack and its only level locked there is none to
    // fall back on: -1 means no slot, and the line is emptied instead of keeping the text of the
    // pack before.
    EXPECT_EQ(panel->DescribedSlot({50, 50}), -1);
    EXPECT_EQ(line->text, "");
}
