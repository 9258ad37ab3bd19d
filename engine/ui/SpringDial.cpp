#include "engine/ui/SpringDial.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float SpringDial::Stop() const {
    return std::max(maxTurn, 0.0f);
}

float SpringDial::value() const {
    const float stop = Stop();
    return stop > 0.0f ? std::clamp(turn_ / stop, -1.0f, 1.0f) : 0.0f;
}

bool SpringDial::held() const {
    if (scripted_) {
        return true;
    }
    const HoldButton* hold = GetComponent<HoldButton>();
    return hold != nullptr && hold->pointerHeld();
}

void SpringDial::Hold(float degrees) {
    scripted_ = true;
    grabbing_ = false;
    turn_ = std::isfinite(degrees) ? std::clamp(degrees, -Stop(), Stop()) : 0.0f;
    ShowFace();
}

void SpringDial::Release() {
    scripted_ = false;
}

void SpringDial::Drag(glm::vec2 pointer, glm::vec2 centre, float radius) {
    const glm::vec2 offset = pointer - centre;
    if (!(radius > 0.0f) || glm::length(offset) < deadZone * radius) {
        grabbing_ = false;
        return;
    }
    const float angle = glm::degrees(std::atan2(offset.y, offset.x));
    if (!grabbing_) {
        grabbing_ = true;
        grabAngle_ = angle;
        return;
    }
    // The shorter way round: a frame's move never goes half round the dial.
    const float moved = std::remainder(angle - grabAngle_, 360.0f);
    grabAngle_ = angle;
    // Counter-clockwise is a growing angle, a turn to the left.
    turn_ = std::clamp(turn_ - moved, -Stop(), Stop());
}

void SpringDial::Step(float seconds) {
    if (scripted_) {
        grabbing_ = false;
        ShowFace();
        return;
    }
    const HoldButton* hold = GetComponent<HoldButton>();
    const RectTransform* rect = GetComponent<RectTransform>();
    if (hold != nullptr && hold->pointerHeld() && rect != nullptr) {
        const ScreenRect area = rect->screenRect();
        Drag(hold->pointerPosition(), area.center(), 0.5f * std::min(area.width(), area.height()));
    } else {
        grabbing_ = false;
        const float back = std::max(returnSpeed, 0.0f) * std::max(seconds, 0.0f);
        turn_ = turn_ > 0.0f ? std::max(0.0f, turn_ - back) : std::min(0.0f, turn_ + back);
    }
    ShowFace();
}

int SpringDial::FaceFrame() const {
    if (frames <= 1 || !(period > 0.0f)) {
        return 0;
    }
    const float step = period / static_cast<float>(frames);
    float around = std::fmod(turn_, period);
    if (around < 0.0f) {
        around += period;
    }
    return static_cast<int>(std::lround(around / step)) % frames;
}

void SpringDial::ShowFace() {
    if (!face || frames < 1 || columns < 1) {
        return;
    }
    const int rows = (frames + columns - 1) / columns;
    const int frame = FaceFrame();
    const float width = 1.0f / static_cast<float>(columns);
    const float height = 1.0f / static_cast<float>(rows);
    face->uvRect = glm::vec4(static_cast<float>(frame % columns) * width,
                             static_cast<float>(frame / columns) * height, width, height);
}

void SpringDial::Update() {
    Step(Time::deltaTime());
}

void SpringDial::OnDisable() {
    scripted_ = false;
    grabbing_ = false;
    turn_ = 0.0f;
    ShowFace();
}

}  // namespace engine
