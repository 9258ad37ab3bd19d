#pragma once

#include <optional>

#include <cstdint>
#include <vector>

#include "content/Atmosphere.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class Level;
class LevelHandler;
namespace engine {
class GameObject;
class Light;
}  // namespace engine

// The district's sky, light and weather follow the level being played: its time of day and
// weather while it runs (lamps and headlights on after dark, rain, snow or leaves in the air),
// a clear day with no weather before, after and between levels. Watches the level handler's
// running copy, so every way a level starts or goes (restart, next level, the menu) is seen.
class LevelAtmosphere final : public engine::ComponentBase<LevelAtmosphere> {
public:
    static constexpr const char* kStreetLampLight = "Street Lamp Light";
    static constexpr const char* kHeadlight = "Headlight";
    // Every level in this weather instead of its own (the command line's, for pictures and
    // tests).
    static inline std::optional<Weather> weatherOverride;

    engine::Ref<engine::Light> sun;
    // Found in the scene at Start when not given; without one the day stays.
    engine::Ref<LevelHandler> levelHandler;

    // What is shown now.
    const Atmosphere& Shown() const { return shown_; }
    // The running level whose look is shown, or nullptr.
    Level* ShownLevel() const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Enter(Level& level);
    void Leave();
    void Show(const Atmosphere& look);
    void SwitchOnLamps(engine::GameObject* bus);

    Atmosphere shown_ = Atmosphere::Day();
    uint32_t applied_ = 0;  // Atmosphere::Applications() after this showed its look
    bool inLevel_ = false;
    engine::Ref<Level> level_;
    engine::Ref<engine::GameObject> weather_;
    engine::Ref<engine::GameObject> spray_;
    // The lamps and headlights this switched on, to switch off again after the level.
    std::vector<engine::Ref<engine::Light>> switchedOn_;
};
