#pragma once

#include <vector>

#include "core/TypeOfPanel.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/Panel.h"

class BackButtonEvent;

namespace Bus_UI {

class RequestSwitchPanelEvent;

// Decides which panels of its scene are visible. Nobody calls it directly: it answers panel
// requests and the back key, and announces every switch that changed something.
class SwitchPanelScript : public engine::ComponentBase<SwitchPanelScript> {
public:
    // The panels this switcher controls, in order.
    std::vector<engine::Ref<Panel>> allPanels;
    // The panel shown when the scene starts, unless the game manager forces another.
    TypeOfPanel startingPanel = TypeOfPanel::NONE;

    TypeOfPanel PreviousPanel() const { return previousPanel; }
    TypeOfPanel CurrentPanel() const { return currentPanel; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Shows every panel of `type` and hides the others; raises nothing when nothing changed.
    virtual void SwitchPanel(TypeOfPanel type);

    void Update() override;

    void SwitchPanelEvent(RequestSwitchPanelEvent& e);
    void GoBackEvent(BackButtonEvent& e);
    // What the back key does on the current panel; switches directly, without a request.
    void GoBack();
    // Ends the game; for the leave-the-game confirmation.
    void Quit();

protected:
    TypeOfPanel previousPanel = TypeOfPanel::NONE;
    TypeOfPanel currentPanel = TypeOfPanel::NONE;
};

}  // namespace Bus_UI
