#include "level/PenaltyRewardHandler.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

std::string LabelName(const engine::Ref<engine::Text>& label) {
    return label ? label->gameObject().name : std::string();
}

}  // namespace

void PenaltyRewardHandler::Start() {
    // The authored timers are the durations; starting them full means nothing animates until the
    // first announcement.
    baseTransitionTimer = transitionTimer;
    baseStayInScreenTimer = stayInScreenTimer;
    if (penaltyRewardText) {
        endPosition = engine::RectTransform::LayoutPositionOf(*penaltyRewardText);
    }
    if (displayEventText) {
        startPosition = engine::RectTransform::LayoutPositionOf(*displayEventText);
    }
    SetScales(0.0f);
    if (displayEventText && penaltyRewardText) {
        displayName = displayEventText->gameObject().name;
        penaltyName = penaltyRewardText->gameObject().name;
    }
}

void PenaltyRewardHandler::ShowPopUpText(const std::string& displayText, int rewardOrPenalty) {
    if (CheckIfNull()) {
        RecoverLabels();
    }
    transitionTimer = 0.0f;
    stayInScreenTimer = 0.0f;

    const engine::Color color = rewardOrPenalty < 0 ? penaltyColor : rewardColor;
    SetScales(0.0f);
    PlaceGoldLabel(startPosition);
    if (displayEventText) {
        displayEventText->text = displayText;
        displayEventText->color = color.ToVec4();
    }
    if (penaltyRewardText) {
        penaltyRewardText->text =
            (rewardOrPenalty > 0 ? "+" : "") + std::to_string(rewardOrPenalty) + " Gold";
        penaltyRewardText->color = color.ToVec4();
    }
}

void PenaltyRewardHandler::Reset() {
    if (CheckIfNull()) {
        RecoverLabels();
    }
    transitionTimer = baseTransitionTimer;
    stayInScreenTimer = baseStayInScreenTimer;
    SetScales(0.0f);
    PlaceGoldLabel(startPosition);
}

bool PenaltyRewardHandler::CheckIfNull() {
    if (displayEventText && penaltyRewardText) {
        return false;
    }
    engine::Log::Error(
        "Could not find one of the popuptext. Dispay text is: " + LabelName(displayEventText) +
            " Penalty Reward Text is: " + LabelName(penaltyRewardText) + ".",
        this);
    return true;
}

void PenaltyRewardHandler::Update() {
    if (transitionTimer < baseTransitionTimer) {
        transitionTimer += engine::Time::deltaTime();
        if (transitionTimer > baseTransitionTimer) {
            transitionTimer = baseTransitionTimer;
        }
        const float s =
            startScale + (endScale - startScale) * transitionTimer / baseTransitionTimer;
        SetScales(s);
        // The scale doubles as the slide's weight, so with 0 -> 1 the gold label reaches its
        // place exactly when it reaches full size.
        PlaceGoldLabel(startPosition + s * (endPosition - startPosition));
    } else if (stayInScreenTimer < baseStayInScreenTimer) {
        stayInScreenTimer += engine::Time::deltaTime();
        if (stayInScreenTimer >= baseStayInScreenTimer) {
            SetScales(0.0f);
        }
    }
}

void PenaltyRewardHandler::RecoverLabels() {
    const auto labelNamed = [this](const std::string& name) -> engine::Text* {
        engine::Transform* child = name.empty() ? nullptr : transform().Find(name);
        return child != nullptr ? child->gameObject().GetComponent<engine::Text>() : nullptr;
    };
    if (engine::Text* label = labelNamed(displayName)) {
        displayEventText = label;
    }
    if (engine::Text* label = labelNamed(penaltyName)) {
        penaltyRewardText = label;
    }
}

void PenaltyRewardHandler::SetScales(float scale) {
    const glm::vec3 scale3(scale);
    if (displayEventText) {
        displayEventText->transform().SetLocalScale(scale3);
    }
    if (penaltyRewardText) {
        penaltyRewardText->transform().SetLocalScale(scale3);
    }
}

void PenaltyRewardHandler::PlaceGoldLabel(const glm::vec3& position) {
    if (penaltyRewardText) {
        engine::RectTransform::SetLayoutPosition(*penaltyRewardText, position);
    }
}
