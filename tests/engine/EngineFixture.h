#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"

// Every engine test starts from an empty world and leaves one behind.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        journal.clear();
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Step(dt); }

public:
    static inline std::vector<std::string> journal;
};

// Writes every hook it receives to the journal as "<label>.<Hook>".
class Recorder : public engine::ComponentBase<Recorder> {
public:
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { EngineTest::journal.push_back(label + "." + hook); }
};
