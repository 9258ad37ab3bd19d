#include "ui/QualityLabel.h"

#include <cmath>

#include "engine/log/Log.h"

namespace Bus_UI {

std::string QualityLabel::Describe(const engine::RenderQuality& quality) {
    std::string line = engine::RenderQuality::Name(quality.level);
    line[0] = static_cast<char>(line[0] - 'a' + 'A');
    line += ": ";
    line += quality.shadowMapSize > 0 ? "shadows " + std::to_string(quality.shadowMapSize) + " px"
                                      : "no shadows";
    line += ", view " + std::to_string(static_cast<int>(std::lround(quality.drawDistance))) + " m";
    line += ", weather " +
            std::to_string(static_cast<int>(std::lround(quality.particleDensity * 100.0f))) + "%";
    if (quality.msaaSamples > 1) {
        line += ", " + std::to_string(quality.msaaSamples) + "x smoothing";
    }
    return line;
}

void QualityLabel::Start() {
    text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Info("The quality label needs a Text component on its own object", this);
        SetEnabled(false);
    }
}

void QualityLabel::Update() {
    const engine::RenderQuality& quality = engine::RenderQuality::Current();
    if (!text || (shown && quality.level == shownLevel)) {
        return;
    }
    text->text = Describe(quality);
    shown = true;
    shownLevel = quality.level;
}

}  // namespace Bus_UI
