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
    P* AddPanelOf(Bus_UI::TypeOfPanel type, const std::string& name, engine::GameObject** container);
    // A pop-up of `type`: a shade over the screen with a framed box of `size` in the middle.
    engine::GameObject& AddPopup(Bus_UI::TypeOfPopup type, const std::string& name, glm::vec2 size,
                                 const std::string& title);

    // A button raising RequestSwitchPanelEvent.
    engine::GameObject* PanelButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                                    glm::vec2 size, glm::vec4 color, Bus_UI::TypeOfPanel panel,
                                    bool toggle = false);
    engine::GameObject* PopupButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                                    glm::vec2 size, glm::vec4 color, Bus_UI::TypeOfPopup popup,
                                    bool toggle = false);
    engine::GameObject* SceneButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                                    glm::vec2 size, glm::vec4 color, TypeOfScene scene);

    // Adds the menu or the game variant of the panel switcher and the pop-up switcher with every
    // panel and pop-up made so far.
    void AddMenuSwitchers(Bus_UI::TypeOfPanel startingPanel);
    void AddGameSwitchers(Bus_UI::TypeOfPanel startingPanel);

private:
    void AddPopupSwitcher();
    engine::GameObject* MakePanelHolder(const std::string& name, engine::GameObject** container);

    engine::Scene& scene_;
    engine::GameObject* canvas_;
    std::vector<engine::Ref<Bus_UI::Panel>> panels_;
    std::vector<engine::Ref<Bus_UI::Popup>> popups_;
};

#include "engine/object/GameObject.h"
#include "ui/Panel.h"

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
