#pragma once

#include <cstdint>

#include "core/TypeOfCustomization.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/Panel.h"

class CarController;
class SelectGarageEvent;
class SelectTypeOfCustomization;
namespace Bus_UI {
class SucceededSwitchPanelEvent;
}
namespace Quorvane::Events {
class FacebookEvent;
}
namespace Traffic {
class AnimatedPerson;
}

// The garage: the chosen bus on its stand and the chosen driver beside it, three kinds of
// choice (bus, paint, driver) to browse, and the price and buy button of whatever is shown and
// not yet owned. The models exist only while the garage is the visible panel.
class GaragePanel : public engine::ComponentBase<GaragePanel, Bus_UI::Panel> {
public:
    GaragePanel() { myType = Bus_UI::TypeOfPanel::GARAGE; }

    engine::Ref<engine::Transform> carHolder;     // the stand the shown bus sits on
    engine::Ref<engine::Transform> driverHolder;  // where the shown driver stands
    engine::Ref<CarController> theCar;            // the bus shown now
    engine::Ref<Traffic::AnimatedPerson> theDriver;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> unlockButtonParent;  // holds the price label
    engine::Ref<engine::Text> unlockButtonText;
    engine::Ref<engine::GameObject> facebookButton;
    engine::Ref<engine::Transform> highLight;  // marks the chosen kind's button
    engine::Ref<engine::Transform> carButton;
    engine::Ref<engine::Transform> colorButton;
    engine::Ref<engine::Transform> driverButton;
    TypeOfCustomization SelectedCustomization = TypeOfCustomization::Car;
    // The showroom's camera rig, switched on while the garage shows, and the scene's own camera,
    // switched off meanwhile. Either may be missing (tests).
    engine::Ref<engine::GameObject> garageCamera;
    engine::Ref<engine::GameObject> menuCamera;
    // Names what is shown ("City Bus", "Paint 2 of 4"); may be missing.
    engine::Ref<engine::Text> captionText;

    int32_t Index() const { return index; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Leaving the scene with the garage open still removes the models.
    void OnDestroy() override;

    void HandleGarageEvent(SelectGarageEvent& e);
    void HandleSelectTypeOfCustomization(SelectTypeOfCustomization& e);
    void HandleChangePanelEvent(Bus_UI::SucceededSwitchPanelEvent& e);
    void HandleFacebookButton(Quorvane::Events::FacebookEvent& e);

    void HandleChangeTypeOfCustomization(TypeOfCustomization typeOfCustomization, bool reset);
    void HandleCustomization(int32_t _index, TypeOfCustomization _theCustomization);
    void HandleChangeIndex(int32_t newIndex);
    void ChangeUnlock();
    void SwitchButtons(bool unlocked);
    void TryToBuy();
    void ResetCar();
    void ResetDriver();
    void ResetAll();

private:
    struct Offer {
        bool owned = false;
        int32_t price = 0;
    };
    // Whether the shown choice of the current kind is owned, and its price.
    Offer CurrentOffer() const;
    // Leaving the garage: an unowned bus, paint or driver that was only looked at falls back to
    // the first one, and the owned choice is saved.
    void KeepOwnedSelection();
    // Writes the customisation string when every current choice is owned, so a look at an
    // unowned one is never stored as the player's pick.
    void SaveSelectionIfOwned();
    void ShowCameras(bool garage);
    void UpdateCaption();

    int32_t index = 0;
    bool entered = false;
    bool askForRating = false;  // the rating prompt is due next frame
};
