/*
 * Builds a small fixed set of packs, one bus and one driver in the constructor and lends them out
 * as raw pointers. The levels and the bus template are engine objects made through CreateTemplate,
 * whereas unique_ptr members own the packs, the bus and the driver. The engine therefore has to be
 * reset before construction, not between construction and use.
 */
#include "FuzzWorld.h"

#include "customization/CarCustomization.h"
#include "customization/CustomizeBehaviour.h"
#include "customization/DriverCustomization.h"
#include "engine/object/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelPack.h"

namespace {

// A bus template whose body's material 1 takes the paint, as the city bus's does.
CarController* BusTemplate() {
    engine::GameObject* root = engine::CreateTemplate("Bus");
    auto* controller = root->AddComponent<CarController>();
    engine::GameObject* body =
        engine::GameObject::Create("Body", engine::SceneManager::TemplateScene());
    body->transform().SetParent(&root->transform(), false);
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    // The order matters: Trim takes index 0, so that Paint lands at index 1.
    renderer->materials.push_back(std::make_shared<engine::Material>("Trim"));
    renderer->materials.push_back(std::make_shared<engine::Material>("Paint"));
    root->AddComponent<CustomizeBehaviour>()->body = renderer;
    return controller;
}

}  // namespace

FuzzWorld::FuzzWorld() {
    for (int size : {5, 5, 5}) {
        auto pack = std::make_unique<LevelPack>();
        for (int i = 0; i < size; ++i) {
            Level* level = engine::CreateTemplate("Level")->AddComponent<Level>();
            // Only the first level of each pack starts unlocked, so inputs meet both states.
            level->Unlocked = i == 0;
            pack->levelsOfThisPack.push_back(level);
        }
        packs_.push_back(std::move(pack));
    }
    auto bus = std::make_unique<CarCustomization>();
    bus->nameOfTheCar = "City Bus";
    bus->Unlocked = true;
    bus->carPrefab = BusTemplate();
    for (int i = 0; i < 4; ++i) {
        CarCustomization::CarPaintCustomization paint;
        // Paint 0 is free and owned; the other three cost 500 and are locked.
        paint.paintCost = i == 0 ? 0 : 500;
        paint.Unlocked = i == 0;
        bus->carPaints.push_back(paint);
    }
    buses_.push_back(std::move(bus));
    auto driver = std::make_unique<DriverCustomization>();
    driver->Unlocked = true;
    drivers_.push_back(std::move(driver));
}

FuzzWorld::~FuzzWorld() = default;

// The vector is a new copy, but its pointers are valid only while this object lives.
std::vector<LevelPack*> FuzzWorld::Packs() const {
    std::vector<LevelPack*> result;
    for (const auto& pack : packs_) {
        result.push_back(pack.get());
    }
    return result;
}

std::vector<CarCustomization*> FuzzWorld::Buses() const {
    std::vector<CarCustomization*> result;
    for (const auto& bus : buses_) {
        result.push_back(bus.get());
    }
    return result;
}

std::vector<DriverCustomization*> FuzzWorld::Drivers() const {
    std::vector<DriverCustomization*> result;
    for (const auto& driver : drivers_) {
        result.push_back(driver.get());
    }
    return result;
}
