#include "traffic/TrainTrafficLight.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace Traffic {

void TrainTrafficLight::Awake() {
    lightLength = static_cast<int>(lightGroups.size());
    lightsOn.assign(static_cast<size_t>(lightLength), false);
    baseTimeTillNextLightGoesOn = timeTillNextLightGoesOn;
    SwitchLights();
}

void TrainTrafficLight::LightUpdate() {
    if (passable || timeTillNextLightGoesOn <= 0.0f) {
        return;
    }
    timeTillNextLightGoesOn -= engine::Time::deltaTime();
    if (timeTillNextLightGoesOn <= 0.0f) {
        timeTillNextLightGoesOn = baseTimeTillNextLightGoesOn;
        SwitchLightsOn(1);
        UpdateLights();
    }
}

void TrainTrafficLight::SwitchPassable(bool newPassable) {
    if (newPassable) {
        timeTillNextLightGoesOn = baseTimeTillNextLightGoesOn;
    }
    TrafficLight::SwitchPassable(newPassable);
    RingBell(!newPassable);
}

void TrainTrafficLight::RingBell(bool ring) {
    if (!bellSound) {
        return;
    }
    if (!bellSource) {
        if (!ring) {
            return;
        }
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = bellSound;
        source->loop = true;
        source->spatial = true;
        source->minDistance = 6.0f;
        source->maxDistance = 120.0f;
        bellSource = source;
    }
    if (ring && !bellSource->isPlaying()) {
        AudioManager::Instance()->PlaySound(bellSource.Get(),
                                            AudioManager::TypeOfSound::SoundEffect, 1.0f, 0.7f);
    } else if (!ring) {
        bellSource->Stop();
    }
}

void TrainTrafficLight::SwitchLights() {
    if (passable) {
        std::fill(lightsOn.begin(), lightsOn.end(), false);
    } else if (!lightsOn.empty()) {
        currentOn = 0;
        SwitchLightsOn();
    }
    UpdateLights();
}

void TrainTrafficLight::OnTriggerEnter(engine::Collider& other) {
    TrafficLight::OnTriggerEnter(other);
    TellCarEntered(other);
}

void TrainTrafficLight::OnTriggerExit(engine::Collider& other) {
    TrafficLight::OnTriggerExit(other);
    TellCarLeft(other);
}

void TrainTrafficLight::SwitchLightsOn(int shift) {
    const int next = currentOn + shift;
    currentOn = next < lightLength ? lightLength - 1 : 0;
    SwitchLightsOn();
}

void TrainTrafficLight::SwitchLightsOn() {
    for (size_t i = 0; i < lightsOn.size(); ++i) {
        lightsOn[i] = static_cast<int>(i) == currentOn;
    }
}

void TrainTrafficLight::UpdateLights() {
    const size_t count = std::min(lightGroups.size(), lightsOn.size());
    for (size_t i = 0; i < count; ++i) {
        for (const engine::Ref<engine::MeshRenderer>& lamp : lightGroups[i].lights) {
            if (lamp) {
                lamp->SetEnabled(lightsOn[i]);
            }
        }
    }
}

}  // namespace Traffic
