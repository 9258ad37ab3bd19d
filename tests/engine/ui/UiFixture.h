#pragma once

#include <string>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

// A scripted screen of 1280x720 (canvas scale 1) with the input and UI systems running.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::Engine::AddSystem(&inputSystem);
        engine::Engine::AddSystem(&ui);
    }
    void TearDown() override {
        engine::Engine::RemoveSystem(&ui);
        engine::Engine::RemoveSystem(&inputSystem);
        ui.Reset();
        EngineTest::TearDown();
        engine::Input::Reset();
    }

    static engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* canvas = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }

    // An object under `parent` covering `size` reference pixels from `corner` (bottom-left).
    static engine::GameObject* MakeRect(engine::Component* parent, const std::string& name,
                                        glm::vec2 corner, glm::vec2 size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&parent->transform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = corner;
        rect->sizeDelta = size;
        return object;
    }

    static engine::Image* MakeImage(engine::Component* parent, const std::string& name,
                                    glm::vec2 corner, glm::vec2 size) {
        return MakeRect(parent, name, corner, size)->AddComponent<engine::Image>();
    }

    engine::ScriptedInput script;
    engine::InputSystem inputSystem{script};
    engine::UiSystem ui;
};
