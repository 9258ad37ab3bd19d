#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace Bus_UI {

// A frames-per-second overlay: the average rate over each interval, coloured red below 10,
// yellow below 30 and green above. Needs a Text on its own object.
class FPSDisplay : public engine::ComponentBase<FPSDisplay> {
public:
    float updateInterval = 0.5f;  // seconds between readings

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> text;
    float accum = 0.0f;  // rates summed over the interval
    int32_t frames = 0;
    float timeleft = 0.0f;
};

}  // namespace Bus_UI
