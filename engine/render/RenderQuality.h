#pragma once

#include <optional>
#include <string_view>

namespace engine {

// What the quality setting buys: a weak machine plays on Low.
struct RenderQuality {
    enum class Level { Low = 0, Medium = 1, High = 2 };

    Level level = Level::High;
    // Side of the sun's shadow map in texels; 0 draws no shadows.
    int shadowMapSize = 2048;
    // How far from the camera the sun's shadows reach (the map covers that part of the view);
    // each metre more brings more casters into the shadow pass.
    float shadowDistance = 60.0f;
    // Nothing farther from the camera than this is drawn (the fog ends there at the latest).
    float drawDistance = 320.0f;
    // Fraction of each particle system's pool that is alive (rain, snow, leaves).
    float particleDensity = 1.0f;
    // Samples per pixel of the 3D view; 1 draws without multisampling.
    int msaaSamples = 4;
    // Point and spot lights used at once (the nearest to the camera).
    int maxLocalLights = 8;
    // Shadow edges from four filtered looks into the map rather than one: softer, for a few
    // more texture reads on every lit pixel.
    bool softShadows = true;

    static RenderQuality For(Level level);
    // "low", "medium", "high".
    static std::optional<Level> Parse(std::string_view name);
    static const char* Name(Level level);

    // The quality the renderer and the effects use now; starts at High.
    static const RenderQuality& Current() { return current_; }
    static void SetCurrent(Level level) { current_ = For(level); }
    // The player's setting: applied unless a quality was pinned (the command line's choice).
    static void SetFromSettings(Level level) {
        if (!pinned_) {
            SetCurrent(level);
        }
    }
    static void Pin(Level level) {
        pinned_ = true;
        SetCurrent(level);
    }
    static void Unpin() { pinned_ = false; }

private:
    static RenderQuality current_;
    static inline bool pinned_ = false;
};

}  // namespace engine
