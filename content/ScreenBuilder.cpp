#include "content/ScreenBuilder.h"

#include "content/Palette.h"
#include "content/UiBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FPSDisplay.h"
#include "ui/FPSToggle.h"
#include "ui/Panel.h"
#include "ui/Popup.h"
#include "ui/SwitchPanelScriptGame.h"
#include "ui/SwitchPanelScriptMenu.h"
#include "ui/SwitchPopupScript.h"
#include "ui/buttons/ChangePanelButton.h"
#include "ui/buttons/ChangePopupButton.h"
#include "ui/buttons/ChangeSceneButton.h"

using Anchor = UiBuilder::Anchor;

ScreenBuilder::ScreenBuilder(engine::Scene& scene, int sortOrder)
    : scene_(scene), canvas_(UiBuilder::Canvas(scene, "Canvas", sortOrder)) {}

engine::GameObject* ScreenBuilder::MakePanelHolder(const std::string& name,
                                                   engine::GameObject** container) {
    engine::GameObject* holder = UiBuilder::Fill(*canvas_, name);
    *container = UiBuilder::Fill(*holder, name + " Container");
    (*container)->SetActive(false);
    return holder;
}

engine::GameObject& ScreenBuilder::AddPanel(Bus_UI::TypeOfPanel type, const std::string& name) {
    engine::GameObject* container = nullptr;
    AddPanelOf<Bus_UI::Panel>(type, name, &container);
    return *container;
}

engine::GameObject& ScreenBuilder::AddPopup(Bus_UI::TypeOfPopup type, const std::string& name,
                                            glm::vec2 size, const std::string& title) {
    engine::GameObject* box = nullptr;
    AddPopupOf<Bus_UI::Popup>(type, name, size, title, &box);
    return *box;
}

engine::GameObject* ScreenBuilder::MakePopupHolder(const std::string& name, glm::vec2 size,
                                                   const std::string& title,
                                                   engine::GameObject** container,
                                                   engine::GameObject** box) {
    engine::GameObject* holder = UiBuilder::Fill(*canvas_, name);
    *container = UiBuilder::Fill(*holder, name + " Container");
    (*container)->SetActive(false);
    // The shade takes every press, so nothing under a pop-up can be pressed.
    auto* shade = (*container)->AddComponent<engine::Image>();
    shade->color = Palette::kShade;
    engine::Image* frame = UiBuilder::Box(**container, name + " Frame", Anchor::Center(), {0, 0},
                                          size, Palette::kTitle, true);
    engine::Image* inner = UiBuilder::Box(frame->gameObject(), name + " Box", Anchor::Center(),
                                          {0, 0}, size - glm::vec2(8.0f), Palette::kPanel, false);
    UiBuilder::Label(inner->gameObject(), name + " Title", title, 40, Anchor::Top(), {0, -20},
                     {size.x - 40.0f, 56.0f}, Palette::kTitle);
    *box = &inner->gameObject();
    return holder;
}

engine::GameObject* ScreenBuilder::PanelButton(engine::GameObject& parent, const std::string& name,
                                               const std::string& caption, glm::vec2 anchor,
                                               glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                               Bus_UI::TypeOfPanel panel, bool toggle) {
    engine::GameObject* button =
        UiBuilder::Button(parent, name, caption, Anchor{anchor}, position, size, color);
    auto* request = button->AddComponent<Bus_UI::ChangePanelButton>();
    request->thePanelToGoTo = panel;
    request->toggle = toggle;
    return button;
}

engine::GameObject* ScreenBuilder::PopupButton(engine::GameObject& parent, const std::string& name,
                                               const std::string& caption, glm::vec2 anchor,
                                               glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                               Bus_UI::TypeOfPopup popup, bool toggle) {
    engine::GameObject* button =
        UiBuilder::Button(parent, name, caption, Anchor{anchor}, position, size, color);
    auto* request = button->AddComponent<Bus_UI::ChangePopupButton>();
    request->thePopupToShow = popup;
    request->toggle = toggle;
    // A button that closes its own pop-up is what Escape presses there.
    auto* owner = parent.GetComponentInParent<Bus_UI::Popup>(true);
    if (owner != nullptr && !owner->closeButton &&
        (popup == Bus_UI::TypeOfPopup::NONE || (toggle && popup == owner->MyType()))) {
        owner->closeButton = button->GetComponent<engine::Button>();
    }
    return button;
}

engine::GameObject* ScreenBuilder::SceneButton(engine::GameObject& parent, const std::string& name,
                                               const std::string& caption, glm::vec2 anchor,
                                               glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                               TypeOfScene scene) {
    engine::GameObject* button =
        UiBuilder::Button(parent, name, caption, Anchor{anchor}, position, size, color);
    button->AddComponent<Bus_UI::ChangeSceneButton>()->theSceneToGoTo = scene;
    return button;
}

void ScreenBuilder::AddPopupSwitcher() {
    engine::GameObject* object = engine::GameObject::Create("PopupSwitcher", scene_);
    auto* switcher = object->AddComponent<Bus_UI::SwitchPopupScript>();
    switcher->allPopups = popups_;
    switcher->startingPopUp = Bus_UI::TypeOfPopup::NONE;
}

void ScreenBuilder::AddFpsOverlay() {
    engine::GameObject* canvas = UiBuilder::Canvas(scene_, "FPSCanvas", 100);
    canvas->AddComponent<Bus_UI::FPSToggle>();
    engine::Text* text =
        UiBuilder::Label(*canvas, "FPSDisplay", "", 22, UiBuilder::Anchor::Top(), {0, -2},
                         {220, 30}, glm::vec4(1.0f), engine::TextAnchor::MiddleCenter);
    text->gameObject().AddComponent<Bus_UI::FPSDisplay>();
    text->gameObject().SetActive(false);
    canvas->GetComponent<Bus_UI::FPSToggle>()->display = &text->gameObject();
}

void ScreenBuilder::AddMenuSwitchers(Bus_UI::TypeOfPanel startingPanel) {
    AddPopupSwitcher();
    engine::GameObject* object = engine::GameObject::Create("PanelSwitcher", scene_);
    auto* switcher = object->AddComponent<Bus_UI::SwitchPanelScriptMenu>();
    switcher->allPanels = panels_;
    switcher->startingPanel = startingPanel;
}

void ScreenBuilder::AddGameSwitchers(Bus_UI::TypeOfPanel startingPanel) {
    AddPopupSwitcher();
    engine::GameObject* object = engine::GameObject::Create("PanelSwitcher", scene_);
    auto* switcher = object->AddComponent<Bus_UI::SwitchPanelScriptGame>();
    switcher->allPanels = panels_;
    switcher->startingPanel = startingPanel;
}
