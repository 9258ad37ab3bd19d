/*
 * Builds the lesson pop-up from a table of texts. Each entry becomes a page filling the box, with
 * its number, picture, heading, text and a button of its own; only the first page starts active.
 * The pages go into the pop-up's list in table order, and that index also selects the picture, so
 * table, pictures and kDoorsPage have to stay in step.
 */
#include "content/TutorialPages.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/ScreenBuilder.h"
#include "content/TutorialPictures.h"
#include "content/UiBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/TutorialPopup.h"
#include "ui/buttons/SwitchTutorialButton.h"

using Anchor = UiBuilder::Anchor;
using Bus_UI::TypeOfPopup;

namespace {

struct Page {
    const char* name;
    const char* title;
    const char* text;
};

// Indices count from 0 while the label on the page counts from 1: kDoorsPage = 3 is "Open the
// doors", shown as "4 / 6". An entry added or moved here needs the same change in the painters'
// list of TutorialPictures, and kDoorsPage must still point at the doors.
const Page kPages[] = {
    {"DrivePage", "Drive",
     "Hold Gas (Up or W) to drive and Brake (Down or S) to slow down. Space is the handbrake."},
    {"SteerPage", "Steer",
     "Steer with the arrow buttons, Left and Right, or A and D. C changes the view."},
    {"BayPage", "Stop in the bay",
     "Pull into the marked bay at the stop, facing along the road, and come to a stand."},
    {"DoorsPage", "Open the doors",
     "You are in the stop. Open the doors with E or the Open Doors button."},
    {"BoardingPage", "Wait for boarding",
     "Wait until everyone is on board, then close the doors (E again). Every leg has a time "
     "limit: arrive in time and the passengers pay more."},
    {"ArrowPage", "Follow the arrow",
     "The green arrow points to the next stop. Brake early and gently: hard braking upsets the "
     "passengers."},
};

// Drawn once and kept for the program's life: every scene's pop-up shows the same pictures.
engine::Texture* Picture(int page) {
    // The vector owns the textures, so the plain pointers handed out stay valid after a scene has
    // gone. They are drawn on the first request; an index past the last picture gives null.
    static std::vector<std::shared_ptr<engine::Texture>> pictures;
    if (pictures.empty()) {
        for (int i = 0; i < TutorialPictures::Count(); ++i) {
            pictures.push_back(TutorialPictures::Draw(i));
        }
    }
    return page < static_cast<int>(pictures.size()) ? pictures[static_cast<size_t>(page)].get()
                                                    : nullptr;
}

// The page's own button: the next page, except that in a level page 2 closes (the doors page
// comes when the bus stands in a stop); the last page closes by asking for a page past the end.
void PageButton(ScreenBuilder& screens, engine::GameObject& page, int index, int count,
                bool stopBeforeTheDoors) {
    const glm::vec2 at{-30, 24};
    const glm::vec2 size{240, 64};
    // Index 2, the bay page. It gets this button in place of the turning one, so the player cannot
    // reach the doors page early by pressing on.
    if (stopBeforeTheDoors && index == TutorialPages::kDoorsPage - 1) {
        screens.PopupButton(page, "TutorialGoButton", "Let's go", Anchor::kBottomRight, at, size,
                            Palette::kGo, TypeOfPopup::NONE);
        return;
    }
    engine::GameObject* next =
        UiBuilder::Button(page, "TutorialNextButton", index + 1 < count ? "Next" : "Got it",
                          Anchor::BottomRight(), at, size, Palette::kGo);
    auto* turn = next->AddComponent<Bus_UI::SwitchTutorialButton>();
    // A step, not a page number, because of the flag below: the same setting serves every page
    // that turns.
    turn->index = 1;
    turn->addToCurrentIndex = true;
    turn->stopAtEnd = true;
}

}  // namespace

Bus_UI::TutorialPopup* TutorialPages::Build(ScreenBuilder& screens, bool stopBeforeTheDoors) {
    engine::GameObject* box = nullptr;
    // Also fills in `box`, the parent of everything below, so it has to run before the pages are
    // made.
    auto* tutorial = screens.AddPopupOf<Bus_UI::TutorialPopup>(
        TypeOfPopup::TUTORIAL, "TutorialPopup", {860, 470}, "Driving lesson", &box);
    const int count = static_cast<int>(std::size(kPages));
    for (int i = 0; i < count; ++i) {
        const Page& content = kPages[i];
        engine::GameObject* page = UiBuilder::Fill(*box, content.name);
        UiBuilder::Label(*page, "PageNumber", std::to_string(i + 1) + " / " + std::to_string(count),
                         22, Anchor::TopRight(), {-30, -30}, {120, 30}, Palette::kText);
        // 320 by 200 has the same 8:5 shape as the 192 by 120 pictures, so they are scaled without
        // distortion.
        auto* picture = UiBuilder::Rect(*page, "Picture", Anchor::Left(), {40, 20}, {320, 200})
                            ->AddComponent<engine::RawImage>();
        picture->texture = Picture(i);
        // The picture is only for looking at and should not catch clicks.
        picture->raycastTarget = false;
        UiBuilder::Label(*page, "Heading", content.title, 34, Anchor::TopLeft(), {390, -90},
                         {430, 50}, Palette::kTitle, engine::TextAnchor::MiddleLeft);
        engine::Text* text =
            UiBuilder::Label(*page, "Text", content.text, 26, Anchor::TopLeft(), {390, -150},
                             {430, 200}, Palette::kText, engine::TextAnchor::UpperLeft);
        // Pages differ in length: a long one shrinks rather than spilling out of the box.
        text->bestFit = true;
        // The lower limit of the shrinking, from the normal 26; a text too long even at 16 needs
        // shortening.
        text->minFontSize = 16;
        PageButton(screens, *page, i, count, stopBeforeTheDoors);
        // Exactly one page may show at a time, as they all cover the same area.
        page->SetActive(i == 0);
        tutorial->tutorialPopups.push_back(page);
    }
    // Closes at any page; the page stays where it is for the next opening.
    screens.PopupButton(*box, "TutorialCloseButton", "Close", Anchor::kBottomLeft, {30, 24},
                        {200, 64}, Palette::kQuiet, TypeOfPopup::NONE);
    return tutorial;
}
