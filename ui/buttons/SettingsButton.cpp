#include "ui/buttons/SettingsButton.h"

#include "core/EventSystem.h"
#include "core/UtilityFunctions.h"
#include "core/events/SettingsEvent.h"
#include "flow/SaveScore.h"

namespace Bus_UI {

void SettingsButton::Start() {
    const SaveScore* save = SaveScore::Instance();
    switch (theTypeOfSettings) {
        case TypeOfSettings::MUSIC:
            settingsActive = save->MusicOn();
            break;
        case TypeOfSettings::SOUND_EFFECTS:
            settingsActive = save->SoundsEffectsOn();
            break;
        case TypeOfSettings::HIGH_QUALITY:
            settingsActive = save->QualityHigh();
            break;
        default:
            break;
    }
    ChangeButton(settingsActive);
}

void SettingsButton::ButtonClick() {
    OverrideButton::ButtonClick();
    UtilityFunctions::SetActivityToBool(setSettingsToThisActivity, settingsActive);
    ChangeButton(settingsActive);
    Quorvane::Events::EventSystem::Instance().Raise(
        SettingsEvent(setSettingsToThisActivity, theTypeOfSettings));
}

void SettingsButton::ChangeButton(bool activity) {
    settingsActive = activity;
    const SettingsButtonLayOut& layOut = settingsActive ? onLayOut : offLayOut;
    if (buttonImage) {
        buttonImage->color = layOut.buttonColor.ToVec4();
    }
    if (buttonText) {
        buttonText->text = layOut.buttonText;
    }
}

}  // namespace Bus_UI
