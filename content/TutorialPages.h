#pragma once

class ScreenBuilder;
namespace Bus_UI {
class TutorialPopup;
}

// The driving lessons: a pop-up of six pages, each a picture and a few lines, turned forward by
// its own button. Page 3 (the doors) is the one the level asks for when the bus first stands in
// a stop, so in a level the button of page 2 closes the pop-up instead of turning to it.
class TutorialPages {
public:
    static constexpr int kDoorsPage = 3;

    // `stopBeforeTheDoors`: page 2 closes, for the level that opens page 3 itself.
    static Bus_UI::TutorialPopup* Build(ScreenBuilder& screens, bool stopBeforeTheDoors);
};
