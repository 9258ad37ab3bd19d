/*
 * Checks that the money label follows both the announcements of a change and the stored amount.
 * The fixture wires the text to the label on an inactive object and then activates it. The test
 * writes SaveScore::money directly or raises ChangeMoneyEvent by hand, so that each source can be
 * seen alone.
 */
#include "ui/ChangeMoneyLabel.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/events/ChangeMoneyEvent.h"
#include "flow/SaveScore.h"

using namespace Bus_UI;

namespace {

class ChangeMoneyLabelTest : public UiTest {
protected:
    // The amount is static: what one test leaves, the next would see.
    void TearDown() override {
        SaveScore::money = moneyBefore;
        UiTest::TearDown();
    }

    ChangeMoneyLabel* MakeLabel() {
        engine::GameObject* object = engine::GameObject::Create("money");
        // Kept inactive until moneyLabel is set, so that the label does not wake without its text.
        object->SetActive(false);
        text = object->AddComponent<engine::Text>();
        auto* label = object->AddComponent<ChangeMoneyLabel>();
        label->moneyLabel = text;
        object->SetActive(true);
        return label;
    }
    static void Announce(int32_t oldMoney, int32_t newMoney) {
        Quorvane::Events::EventSystem::Instance().Raise(ChangeMoneyEvent(oldMoney, newMoney));
    }

    engine::Text* text = nullptr;
    // Read when the fixture is constructed, before a test can change the amount.
    int32_t moneyBefore = SaveScore::money;
};

}  // namespace

TEST_F(ChangeMoneyLabelTest, ShowsTheMoneyAndEveryAnnouncedAmount) {
    SaveScore* save = SaveScore::Instance();
    save->SetMoney(1250);
    ChangeMoneyLabel* label = MakeLabel();
    EXPECT_EQ(text->text, "1250") << "shown as soon as it is active";

    struct Step {
        const char* name;
        int32_t stored;     // money in the store before the step
        int32_t announced;  // < 0: nothing announced
        const char* shownAtOnce;
        const char* shownNextFrame;
    };
    // The rows build on each other: without an announcement, shownAtOnce is what the row before
    // left, so 1250 stands until the next frame shows 1000000.
    const Step steps[] = {
        // Announced before it is stored: the label shows the new amount at once.
        {"announcement", 1250, 99000, "99000", "1250"},
        {"stored without announcement", 1000000, -1, "1250", "1000000"},
        {"negative amount", -40, -1, "1000000", "-40"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Written past SetMoney, which would announce the change.
        SaveScore::money = s.stored;
        if (s.announced >= 0) {
            Announce(s.stored, s.announced);
        }
        EXPECT_EQ(text->text, s.shownAtOnce);
        Frame();
        EXPECT_EQ(text->text, s.shownNextFrame);
    }

    save->SetMoney(7);
    EXPECT_EQ(text->text, "7") << "a real change announces, then stores";
    label->gameObject().SetActive(false);
    Announce(7, 555);
    EXPECT_EQ(text->text, "7") << "not listening while inactive";
}
