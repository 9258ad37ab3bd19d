#include "ui/FPSDisplay.h"

#include "core/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/time/Time.h"

namespace Bus_UI {

void FPSDisplay::Start() {
    text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Info("The frames-per-second display needs a Text component on its own object",
                          this);
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    const float step = engine::Time::unscaledDeltaTime();
    // A frame that took no time has no rate; counting it would divide by zero.
    if (step <= 0.0f || !text) {
        return;
    }
    timeleft -= step;
    accum += engine::Time::timeScale() / step;
    ++frames;
    if (timeleft > 0.0f) {
        return;
    }
    const float fps = accum / static_cast<float>(frames);
    text->text = NumberFormat::Fixed(fps, 2) + " FPS";
    const engine::Color& colour = fps < 10.0f   ? engine::Color::Red
                                  : fps < 30.0f ? engine::Color::Yellow
                                                : engine::Color::Green;
    text->color = colour.ToVec4();
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

}  // namespace Bus_UI
