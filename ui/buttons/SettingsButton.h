#pragma once

#include <string>

#include "core/SetToActivity.h"
#include "core/TypeOfSettings.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/buttons/OverrideButton.h"

namespace Bus_UI {

// Shows one player setting as on or off and changes it. The button and the save store each
// apply the same change to their own copy of the flag.
class SettingsButton : public engine::ComponentBase<SettingsButton, OverrideButton> {
public:
    // How the button looks in one of its two states.
    struct SettingsButtonLayOut {
        engine::Color buttonColor = engine::Color::White;
        std::string buttonText;
    };

    SettingsButtonLayOut onLayOut;
    SettingsButtonLayOut offLayOut;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> buttonText;
    TypeOfSettings theTypeOfSettings = TypeOfSettings::NONE;
    SetToActivity setSettingsToThisActivity = SetToActivity::Active;

    bool SettingsActive() const { return settingsActive; }

    // Reads the stored setting so the button starts out matching it.
    void Start() override;
    void ButtonClick() override;
    // Sets the state and shows the matching layout.
    void ChangeButton(bool activity);

private:
    bool settingsActive = true;
};

}  // namespace Bus_UI
