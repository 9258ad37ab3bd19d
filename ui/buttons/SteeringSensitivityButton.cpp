#include "ui/buttons/SteeringSensitivityButton.h"

#include "flow/SaveScore.h"

namespace Bus_UI {

std::string SteeringSensitivityButton::Caption(int32_t percent) {
    return "Sensitivity: " + std::to_string(percent) + "%";
}

void SteeringSensitivityButton::Start() {
    Show();
}

void SteeringSensitivityButton::ButtonClick() {
    OverrideButton::ButtonClick();
    SaveScore* save = SaveScore::Instance();
    save->SetSteeringSensitivity(SaveScore::SaturatingAdd(save->SteeringSensitivity(), step));
    Show();
}

void SteeringSensitivityButton::Show() {
    if (valueText) {
        valueText->text = Caption(SaveScore::Instance()->SteeringSensitivity());
    }
}

}  // namespace Bus_UI
