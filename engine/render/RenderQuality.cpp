/*
 * Maps a quality level to the whole set of rendering limits, and levels to and from their names.
 * SetCurrent replaces the stored set with what For returns, so the fields in use come from one
 * level together. Parse reports an unknown name to its caller, while For and Name fall back to
 * High.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

RenderQuality RenderQuality::current_ = RenderQuality::For(RenderQuality::Level::High);

RenderQuality RenderQuality::For(Level level) {
    switch (level) {
        case Level::Low:
            return {.level = level,
                    .shadowMapSize = 0,
                    .shadowDistance = 0.0f,
                    // Inside the level camera's near far-plane on low quality, so the fog hides
                    // the cut.
                    .drawDistance = 120.0f,
                    .particleDensity = 0.3f,
                    .msaaSamples = 1,
                    .maxLocalLights = 4,
                    .softShadows = false};
        case Level::Medium:
            return {.level = level,
                    .shadowMapSize = 1024,
                    // A third fewer casters than at 60 m: the shadow pass was half of the frame
                    // on a CPU driver.
                    .shadowDistance = 40.0f,
                    .drawDistance = 250.0f,
                    .particleDensity = 0.6f,
                    .msaaSamples = 1,
                    .maxLocalLights = 6,
                    .softShadows = false};
        // High leaves the switch for the return below it, so a value outside the enum gets the
        // High limits too, and its level field then says High rather than the value passed in.
        case Level::High:
            break;
    }
    return {.level = Level::High,
            .shadowMapSize = 2048,
            .shadowDistance = 60.0f,
            .drawDistance = 320.0f,
            .particleDensity = 1.0f,
            .msaaSamples = 4,
            .maxLocalLights = 8,
            .softShadows = true};
}

std::optional<RenderQuality::Level> RenderQuality::Parse(std::string_view name) {
    if (name == "low") {
        return Level::Low;
    }
    if (name == "medium") {
        return Level::Medium;
    }
    if (name == "high") {
        return Level::High;
    }
    // The match is exact and case-sensitive: "High" ends here, and the caller picks the fallback.
    return std::nullopt;
}

const char* RenderQuality::Name(Level level) {
    switch (level) {
        case Level::Low:
            return "low";
        case Level::Medium:
            return "medium";
        case Level::High:
            break;
    }
    return "high";
}

}  // namespace engine
