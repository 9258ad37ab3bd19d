#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventSystem.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "flow/GameManager.h"
#include "flow/SaveScore.h"
#include "level/Level.h"
#include "level/LevelPack.h"

// A fresh world, an empty in-memory save and a few authored packs for the game manager.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        SaveScore::money = 0;
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Packs of the given sizes; the first level of every pack unlocked.
    std::vector<LevelPack*> MakePacks(std::vector<int> sizes) {
        std::vector<LevelPack*> result;
        for (int size : sizes) {
            auto pack = std::make_unique<LevelPack>();
            pack->nameOfPack = "Pack " + std::to_string(packs.size());
            for (int i = 0; i < size; ++i) {
                Level* level = engine::CreateTemplate("Level")->AddComponent<Level>();
                level->Unlocked = i == 0;
                pack->levelsOfThisPack.push_back(level);
            }
            result.push_back(pack.get());
            packs.push_back(std::move(pack));
        }
        return result;
    }

    // The game manager with these packs, placed in the active scene.
    GameManager* MakeGameManager(std::vector<int> sizes) {
        GameManager* manager = GameManager::Instance();
        manager->allLevelPacks = MakePacks(sizes);
        return manager;
    }

    std::vector<std::unique_ptr<LevelPack>> packs;
};

// Records every event of class E raised while it lives.
template <class E>
class EventRecorder {
public:
    EventRecorder() {
        Quorvane::Events::EventSystem::Instance().AddListener(
            Quorvane::Events::EventDelegate(this, &EventRecorder::Handle));
    }
    ~EventRecorder() {
        Quorvane::Events::EventSystem::Instance().RemoveListener(
            Quorvane::Events::EventDelegate(this, &EventRecorder::Handle));
    }
    void Handle(E& e) { events.push_back(e); }
    std::vector<E> events;
};
