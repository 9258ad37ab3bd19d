#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// Announces each penalty and reward of a level: the event's name and, below it, the gold it
// cost or earned. Both labels grow in while the gold label slides down from the event label,
// stay a while and vanish. A new announcement replaces the current one at once.
class PenaltyRewardHandler : public engine::ComponentBase<PenaltyRewardHandler> {
public:
    engine::Color penaltyColor = engine::Color::Red;   // both labels, for a negative amount
    engine::Color rewardColor = engine::Color::Green;  // both labels, for zero or more
    engine::Ref<engine::Text> displayEventText;
    engine::Ref<engine::Text> penaltyRewardText;
    float startScale = 0.0f;
    float endScale = 1.0f;
    glm::vec3 endPosition{0.0f};    // the gold label's own place, taken before the first frame
    glm::vec3 startPosition{0.0f};  // the event label's place, where the gold label starts
    // Time into the current transition; authored, it is the transition's length.
    float transitionTimer = 0.5f;
    float baseTransitionTimer = 0.0f;
    // Time shown after the transition; authored, it is how long the announcement stays.
    float stayInScreenTimer = 1.5f;
    float baseStayInScreenTimer = 0.0f;
    // Scene-object names of the labels, to find them again if they go missing.
    std::string displayName;
    std::string penaltyName;

    void ShowPopUpText(const std::string& displayText, int rewardOrPenalty);
    // Hides everything and stops the animation (the level is going away).
    void Reset();
    // True, after logging the error, when one of the two labels is missing.
    bool CheckIfNull();

    void Start() override;
    void Update() override;

private:
    // Takes the labels back from this object's children with the remembered names.
    void RecoverLabels();
    void SetScales(float scale);
    void PlaceGoldLabel(const glm::vec3& position);
};
