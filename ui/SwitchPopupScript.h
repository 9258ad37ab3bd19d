#pragma once

#include <vector>

#include "core/TypeOfPopup.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/Popup.h"

namespace Bus_UI {

class RequestSwitchPopUpEvent;

// Decides which pop-up of its scene is visible. A visible pop-up pauses the game; closing it
// resumes.
class SwitchPopupScript : public engine::ComponentBase<SwitchPopupScript> {
public:
    std::vector<engine::Ref<Popup>> allPopups;
    // The pop-up shown when the scene is created.
    TypeOfPopup startingPopUp = TypeOfPopup::NONE;

    // The pop-up shown now; one value for the whole program, kept across scene loads.
    static TypeOfPopup CurrentPopup() { return currentPopup; }
    TypeOfPopup PreviousPopup() const { return previousPopup; }

    // Creation: runs before any panel switcher starts, so it already hears the first panel's
    // request to close the pop-up.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The keys of the pop-up on top: Escape or B closes it, Enter or A presses its primary button.
    void Update() override;

    void SwitchPopupEvent(RequestSwitchPopUpEvent& e);
    // Shows every pop-up of `type` and hides the others; raises nothing when nothing changed.
    void SwitchPopup(TypeOfPopup type);

private:
    Popup* ShownPopup() const;

    TypeOfPopup previousPopup = TypeOfPopup::NONE;
    static inline TypeOfPopup currentPopup = TypeOfPopup::NONE;
};

}  // namespace Bus_UI
