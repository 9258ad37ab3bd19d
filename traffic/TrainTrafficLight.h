#pragma once

#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "traffic/TrafficLight.h"

namespace engine {
class AudioClip;
class AudioSource;
class MeshRenderer;
}  // namespace engine

namespace Traffic {

// A level-crossing light: dark while passable; while red its lamp groups take turns, one lit at a
// time, changing every blink interval.
class TrainTrafficLight : public engine::ComponentBase<TrainTrafficLight, TrafficLight> {
public:
    // Lamps that are lit together.
    struct TrafficLightGroup {
        std::vector<engine::Ref<engine::MeshRenderer>> lights;

        const std::vector<engine::Ref<engine::MeshRenderer>>& Lights() const { return lights; }
    };

    std::vector<TrafficLightGroup> lightGroups;
    int lightLength = 0;  // taken at creation
    std::vector<bool> lightsOn;
    int currentOn = 0;
    // The authored blink interval in seconds, then the running countdown (<= 0: no blinking).
    float timeTillNextLightGoesOn = 0.5f;
    float baseTimeTillNextLightGoesOn = 0.5f;
    // Rings, from the crossing, for as long as the light is red; a seamless loop.
    std::shared_ptr<engine::AudioClip> bellSound;

    void Awake() override;
    void LightUpdate() override;
    // Turning green also rewinds the blink, so the next red phase starts with a full interval.
    void SwitchPassable(bool newPassable) override;
    void SwitchLights() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Moves the lit group on: to the last group unless that would pass the end, else back to the
    // first. With two groups they alternate.
    void SwitchLightsOn(int shift);
    void SwitchLightsOn();
    // Shows lightsOn on the lamps; missing lamps are skipped.
    void UpdateLights();

private:
    void RingBell(bool ring);
    engine::Ref<engine::AudioSource> bellSource;
};

}  // namespace Traffic
