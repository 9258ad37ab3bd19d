#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"

class CityLayout;
namespace engine {
class GameObject;
}

// Plays the selected level by itself with only the controls a player has: it presses the pedal
// and steering controls, clicks the screen's buttons and taps the loading screen. It follows the
// district's driving line, slows into each stop's bay, opens the doors, waits for the passengers,
// closes the doors, closes the tutorial pop-up and goes on through the win panel.
class Autopilot final : public engine::EngineSystem {
public:
    explicit Autopilot(const CityLayout& city);

    // Decides this frame's presses, before input and the UI are handled.
    void BeginFrame() override;
    void BeforeFrame(float step);

    // How many levels it has finished.
    int levelsWon() const { return levelsWon_; }

private:
    void TapLoadingScreen(engine::GameObject& loading);
    void ChooseLevel();
    // Counts the win once, lets the result show a moment, then goes on to the next level.
    void GoOnFromWinPanel(float step);
    // Closes the doors once everyone sits, or after a while.
    void WaitForBoarding(float step);
    void Drive(float step);
    void ReleasePedals();
    // Arc length along the driving line from its closest point to `from` until `to`'s closest.
    float AlongLine(glm::vec3 from, glm::vec3 to) const;
    size_t Closest(glm::vec3 point) const;

    std::vector<glm::vec3> line_;
    float boardingTime_ = 0.0f;
    float waitAfterTap_ = 0.0f;
    int levelsWon_ = 0;
    bool wasOnWinPanel_ = false;
};
