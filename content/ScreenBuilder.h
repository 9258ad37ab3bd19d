#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/SetToActivity.h"
#include "core/TypeOfPanel.h"
#include "core/TypeOfPopup.h"
#include "core/TypeOfScene.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace Bus_UI {
class Panel;
class Popup;
}  // namespace Bus_UI

// Builds the panels, pop-ups and request buttons of the menu and game screens on top of
// UiBuilder, keeping the lists the two switchers need.
class ScreenBuilder {
public:
    explicit ScreenBuilder(engine::Scene& scene, int sortOrder = 0);

    engine::GameObject& canvas() { return *canvas_; }

    // A panel of `type`: a hidden-by-default container filling the screen.
    engine::GameObject& AddPanel(Bus_UI::TypeOfPanel type, const std::string& name);
    // The same with a panel component of class P (a Panel subclass); returns the component.
    template <class P>
    P* AddPanelOf(Bus_UI::TypeOfPanel type, const std::string& name,
                  engine::GameObject** container);
    // A pop-up of `type`: a shade over the screen with a framed box of `size` in the middle.
    engine::GameObject& AddPopup(Bus_UI::TypeOfPopup type, const std::string& name, glm::vec2 size,
                                 const std::string& title);
    // The same with a pop-up component of class P (a Popup subclass); `box` receives the framed
    // box.
    template <class P>
    P* AddPopupOf(Bus_UI::TypeOfPopup type, const std::string& name, glm::vec2 size,
                  const std::string& title, engine::GameObject** box);

    // A button raising RequestSwitchPanelEvent.
    engine::GameObject* PanelButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                    Bus_UI::TypeOfPanel panel, bool toggle = false);
    engine::GameObject* PopupButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                    Bus_UI::TypeOfPopup popup, bool toggle = false);
    engine::GameObject* SceneButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size, glm::vec4 color,
                                    TypeOfScene scene);

    // The frames-per-second overlay, in a canvas of its own above every screen; hidden until
    // F3 shows it.
    void AddFpsOverlay();

    // Adds the menu or the game variant of the panel switcher and the pop-up switcher with every
    // panel and pop-up made so far.
    void AddMenuSwitchers(Bus_UI::TypeOfPanel startingPanel);
    void AddGameSwitchers(Bus_UI::TypeOfPanel startingPanel);

private:
    void AddPopupSwitcher();
    engine::GameObject* MakePanelHolder(const std::string& name, engine::GameObject** container);
    engine::GameObject* MakePopupHolder(const std::string& name, glm::vec2 size,
                                        const std::string& title, engine::GameObject** container,
                                        engine::GameObject** box);

    engine::Scene& scene_;
    engine::GameObject* canvas_;
    std::vector<engine::Ref<Bus_UI::Panel>> panels_;
    std::vector<engine::Ref<Bus_UI::Popup>> popups_;
};

#include "engine/object/GameObject.h"
#include "ui/Panel.h"
#include "ui/Popup.h"

template <class P>
P* ScreenBuilder::AddPanelOf(Bus_UI::TypeOfPanel type, const std::string& name,
                             engine::GameObject** container) {
    engine::GameObject* holder = MakePanelHolder(name, container);
    auto* panel = holder->AddComponent<P>();
    panel->myType = type;
    panel->container = *container;
    panels_.push_back(panel);
    return panel;
}

template <class P>
P* ScreenBuilder::AddPopupOf(Bus_UI::TypeOfPopup type, const std::string& name, glm::vec2 size,
                             const std::string& title, engine::GameObject** box) {
    engine::GameObject* container = nullptr;
    engine::GameObject* holder = MakePopupHolder(name, size, title, &container, box);
    auto* popup = holder->AddComponent<P>();
    popup->myType = type;
    popup->container = container;
    popups_.push_back(popup);
    return popup;
}
