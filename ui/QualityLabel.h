#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Text.h"

namespace Bus_UI {

// Says what the drawing quality in use buys (shadows, view distance, weather, smoothing), so the
// player sees what the quality button changes. Needs a Text on its own object; rewrites it only
// when the quality changes.
class QualityLabel : public engine::ComponentBase<QualityLabel> {
public:
    static std::string Describe(const engine::RenderQuality& quality);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> text;
    bool shown = false;
    engine::RenderQuality::Level shownLevel = engine::RenderQuality::Level::High;
};

}  // namespace Bus_UI
