#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customization/CarCustomization.h"
#include "customization/CustomizeBehaviour.h"
#include "customization/DriverCustomization.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "level/CarController.h"

// A fresh world and save, and authored buses and drivers built the way content builds them.
class CustomizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Frame() { engine::Engine::Step(1.0f / 60.0f); }

    static engine::GameObject* TemplateChild(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* child =
            engine::GameObject::Create(name, engine::SceneManager::TemplateScene());
        child->transform().SetParent(&parent->transform(), false);
        return child;
    }

    static engine::MeshRenderer* AddRenderer(engine::GameObject* object,
                                             std::vector<std::string> materialNames) {
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        for (const std::string& name : materialNames) {
            renderer->materials.push_back(std::make_shared<engine::Material>(name));
        }
        return renderer;
    }

    // A bus template: a body whose material 1 takes the paint (0 is the trim), two wheels and two
    // plates each with an empty entry among them, and a roof placeholder with its own pose.
    engine::GameObject* MakeBusTemplate(bool withCustomizeBehaviour = true) {
        engine::GameObject* root = engine::CreateTemplate("Bus");
        root->AddComponent<CarController>();
        engine::GameObject* body = TemplateChild(root, "Body");
        engine::MeshRenderer* bodyRenderer = AddRenderer(body, {"Trim", "Paint"});
        engine::GameObject* roof = TemplateChild(body, "RoofPlaceholder");
        roof->transform().SetLocalPosition({0.0f, 3.0f, -1.0f});
        roof->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        roof->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        if (!withCustomizeBehaviour) {
            return root;
        }
        auto* behaviour = root->AddComponent<CustomizeBehaviour>();
        behaviour->body = bodyRenderer;
        behaviour->RoofAccesory = roof;
        for (float x : {-1.0f, 1.0f}) {
            engine::GameObject* wheel = TemplateChild(root, "Wheel");
            wheel->transform().SetLocalPosition({x, 0.5f, 2.0f});
            behaviour->wheels.push_back(AddRenderer(wheel, {"Tyre", "Hub"}));
            engine::GameObject* plate = TemplateChild(root, "Plate");
            behaviour->licenseTexts.push_back(plate->AddComponent<engine::TextMesh>());
        }
        behaviour->wheels.insert(behaviour->wheels.begin() + 1, nullptr);
        behaviour->licenseTexts.push_back(nullptr);
        return root;
    }

    // A bus with `paintCount` paints (paint i red = 0.1 * (i + 1)), two decals, two roof options
    // (a lamp, then nothing) and two wheel options (a rim, then nothing).
    CarCustomization& MakeCar(int paintCount, bool unlocked = true,
                              bool withCustomizeBehaviour = true) {
        auto car = std::make_unique<CarCustomization>();
        car->nameOfTheCar = "Bus " + std::to_string(cars.size());
        car->Unlocked = unlocked;
        car->carPrefab = MakeBusTemplate(withCustomizeBehaviour)->GetComponent<CarController>();
        for (int i = 0; i < paintCount; ++i) {
            CarCustomization::CarPaintCustomization paint;
            paint.paintCost = 100 * i;
            paint.paintColor = engine::Color(0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1.0f);
            paint.Unlocked = i == 0;
            car->carPaints.push_back(paint);
        }
        for (int i = 0; i < 2; ++i) {
            CarCustomization::DecalCustomization decal;
            decal.decalTextures = std::make_shared<engine::Texture>(2, 2);
            car->decals.push_back(decal);
        }
        engine::GameObject* lamp = engine::CreateTemplate("Lamp");
        AddRenderer(lamp, {"LampGlass"});
        car->roofAccesories.resize(2);
        car->roofAccesories[0].roofAccesoryObject = lamp;
        engine::GameObject* rim = engine::CreateTemplate("Rim");
        AddRenderer(rim, {"RimMetal"});
        car->wheels.resize(2);
        car->wheels[0].wheelObject = rim;
        cars.push_back(std::move(car));
        return *cars.back();
    }

    DriverCustomization& MakeDriver(bool unlocked) {
        drivers.push_back(std::make_unique<DriverCustomization>());
        drivers.back()->Unlocked = unlocked;
        return *drivers.back();
    }

    // The body material that takes the paint, on a created bus.
    static engine::Material& PaintMaterial(const CarCustomization& car) {
        return *car.currentBehaviour->body->materials[1];
    }

    std::vector<std::unique_ptr<CarCustomization>> cars;
    std::vector<std::unique_ptr<DriverCustomization>> drivers;
};
