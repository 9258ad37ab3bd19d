#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/Popup.h"

namespace Bus_UI {

class SelectTutorialEvent;

// The tutorial pop-up: one page object per lesson, turned forward by page requests. A request for
// the page already shown, or an earlier one, closes the pop-up instead.
class TutorialPopup : public engine::ComponentBase<TutorialPopup, Popup> {
public:
    std::vector<engine::Ref<engine::GameObject>> tutorialPopups;  // the pages
    int32_t tutorialIndex = 0;
    int32_t previousIndex = -1;  // kept, never read

    TutorialPopup() { myType = TypeOfPopup::TUTORIAL; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleSelectTutorialEvent(SelectTutorialEvent& e);
    void SwitchTutorialPopup(int32_t index);

private:
    // Enter presses the shown page's own button (its next page), not the pop-up's close.
    void PressPageButtonOnEnter();
};

}  // namespace Bus_UI
