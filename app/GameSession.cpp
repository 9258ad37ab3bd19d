#include "app/GameSession.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

GameSession::GameSession(engine::InputBackend& input, const CityLayout& city,
                         const Options& options)
    : autopilot_(city), input_(input), firstScene_(options.firstScene) {
    if (options.autopilot) {
        engine::Engine::AddSystem(&autopilot_);
    }
    engine::Engine::AddSystem(&input_);
    engine::Engine::AddSystem(&ui_);
    audio_.Initialize(options.audioDevice);
}

GameSession::~GameSession() {
    // The scenes go first: their components still reach the systems while they are torn down.
    engine::Engine::Shutdown();
    audio_.Shutdown();
    engine::Engine::RemoveSystem(&ui_);
    engine::Engine::RemoveSystem(&input_);
    engine::Engine::RemoveSystem(&autopilot_);
}

void GameSession::Start() {
    engine::SceneManager::LoadScene(firstScene_);
}
