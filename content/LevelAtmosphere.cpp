#include "content/LevelAtmosphere.h"

#include "content/BusTextures.h"
#include "content/SceneParts.h"
#include "content/WeatherEffects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelHandler.h"

void LevelAtmosphere::Start() {
    if (!levelHandler) {
        levelHandler = engine::FindObjectOfType<LevelHandler>();
    }
    // The scene's builder set the day (and may have tuned it); only the clear colour is left.
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->backgroundColor = shown_.skyHorizonColor;
    }
}

Level* LevelAtmosphere::ShownLevel() const {
    return inLevel_ ? level_.Get() : nullptr;
}

void LevelAtmosphere::LateUpdate() {
    LevelHandler* handler = levelHandler.Get();
    Level* running = handler != nullptr ? handler->currentLevel.Get() : nullptr;
    if (inLevel_ ? running == level_.Get() && running != nullptr : running == nullptr) {
        return;
    }
    if (inLevel_) {
        Leave();
    }
    if (running != nullptr) {
        Enter(*running);
    }
}

void LevelAtmosphere::OnDestroy() {
    // The next scene may already have set its own look (it is built before this one goes).
    if (Atmosphere::Applications() == applied_) {
        Atmosphere::Day().Apply(nullptr);
    }
}

void LevelAtmosphere::Enter(Level& level) {
    inLevel_ = true;
    level_ = &level;
    const Weather weather = weatherOverride.value_or(level.LevelWeather);
    Show(Atmosphere::For(level.LevelTimeOfDay, weather));
    CarController* car = levelHandler ? levelHandler->theCarController.Get() : nullptr;
    engine::GameObject* bus = car != nullptr ? &car->gameObject() : nullptr;

    if (bus != nullptr) {
        BusTextures::ShowDestination(*bus, level.nameOfLevel);
    }
    weather_ = SceneParts::Child(gameObject(), "Weather", glm::vec3(0.0f));
    WeatherEffects::Build(*weather_, weather, shown_.wind);
    if (weather == Weather::Rain && bus != nullptr) {
        spray_ = WeatherEffects::Spray(*bus, car);
    }
    if (shown_.lampsOn) {
        SwitchOnLamps(bus);
    }
}

void LevelAtmosphere::Leave() {
    for (const engine::Ref<engine::Light>& light : switchedOn_) {
        if (engine::Light* lamp = light.Get()) {
            lamp->SetEnabled(false);
        }
    }
    switchedOn_.clear();
    engine::Destroy(weather_.Get());
    engine::Destroy(spray_.Get());
    weather_ = nullptr;
    spray_ = nullptr;
    inLevel_ = false;
    level_ = nullptr;
    Show(Atmosphere::Day());
}

void LevelAtmosphere::Show(const Atmosphere& look) {
    shown_ = look;
    shown_.Apply(sun.Get());
    applied_ = Atmosphere::Applications();
    // Where no sky is drawn, the camera's clear colour shows: the horizon, like the fog.
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->backgroundColor = shown_.skyHorizonColor;
    }
}

void LevelAtmosphere::SwitchOnLamps(engine::GameObject* bus) {
    const auto switchOn = [this](engine::Light& light, const char* name) {
        if (!light.enabled() && light.gameObject().name == name) {
            light.SetEnabled(true);
            switchedOn_.emplace_back(&light);
        }
        return true;
    };
    engine::ForEachObjectOfType<engine::Light>(
        [&](engine::Light& light) { return switchOn(light, kStreetLampLight); });
    if (bus != nullptr) {
        bus->ForEachComponentInChildren<engine::Light>(
            false, [&](engine::Light& light) { return switchOn(light, kHeadlight); });
    }
}
