#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/RoutineRunner.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
    buildList_ = std::move(entries);
}

bool SceneManager::ValidIndex(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < sceneCountInBuildSettings()) {
        return true;
    }
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list (" + std::to_string(sceneCountInBuildSettings()) +
               " scenes)");
    return false;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (ValidIndex(buildIndex)) {
        scenes_->pending.push_back(
            Pending{buildIndex, mode, nullptr, nullptr, Time::unscaledTime()});
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!ValidIndex(buildIndex)) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    scenes_->pending.push_back(Pending{buildIndex, mode, operation, nullptr, Time::unscaledTime()});
    return operation;
}

Scene& SceneManager::GetActiveScene() {
    if (active_ == nullptr) {
        // There is always an active scene, so objects made before the first load have a home.
        scenes_->loaded.push_back(std::make_unique<Scene>(-1, "Untitled", true));
        active_ = scenes_->loaded.back().get();
        RefreshLiveList();
    }
    return *active_;
}

void SceneManager::SetActiveScene(Scene& scene) {
    for (const auto& s : scenes_->loaded) {
        if (s.get() == &scene) {
            active_ = &scene;
            return;
        }
    }
    Log::Error("Cannot make scene " + scene.name() + " active: it is not loaded");
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& s : scenes_->loaded) {
        if (s->buildIndex() == buildIndex) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> result;
    for (const auto& s : scenes_->loaded) {
        result.push_back(s.get());
    }
    return result;
}

const std::vector<Scene*>& SceneManager::LiveScenes() {
    return live_;
}

void SceneManager::RefreshLiveList() {
    live_.clear();
    if (scenes_->persistent) {
        live_.push_back(scenes_->persistent.get());
    }
    for (const auto& s : scenes_->loaded) {
        live_.push_back(s.get());
    }
}

Scene& SceneManager::PersistentScene() {
    if (!scenes_->persistent) {
        scenes_->persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad", true);
        RefreshLiveList();
    }
    return *scenes_->persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (root.scene() == scenes_->templates.get()) {
        Log::Warning("A template cannot be kept across scene loads", &object);
        return;
    }
    PersistentScene().AdoptTree(root);
}

Scene& SceneManager::TemplateScene() {
    if (!scenes_->templates) {
        scenes_->templates = std::make_unique<Scene>(-1, "Templates", false);
    }
    return *scenes_->templates;
}

int SceneManager::AddSceneLoadedListener(LoadedCallback callback) {
    int token = nextToken_++;
    loadedCallbacks_.emplace_back(token, std::move(callback));
    return token;
}

void SceneManager::RemoveSceneLoadedListener(int token) {
    std::erase_if(loadedCallbacks_, [token](const auto& entry) { return entry.first == token; });
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
    const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    auto scene = std::make_unique<Scene>(buildIndex, entry.name, false);
    Scene* previous = building_;
    building_ = scene.get();
    try {
        if (entry.build) {
            entry.build(*scene);
        }
    } catch (const std::exception& e) {
        Log::Error("Building scene " + entry.name + " failed: " + e.what());
    }
    building_ = previous;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        active_ = nullptr;
        // Teardown hooks may make objects (in a fresh default scene): keep going until empty.
        while (!scenes_->loaded.empty()) {
            std::unique_ptr<Scene> old = std::move(scenes_->loaded.back());
            scenes_->loaded.pop_back();
            if (active_ == old.get()) {
                active_ = nullptr;
            }
            RefreshLiveList();
            old->DestroyAll();
            old->live_ = false;
        }
    }
    Scene* raw = scene.get();
    scenes_->loaded.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || active_ == nullptr) {
        active_ = raw;
    }
    raw->live_ = true;
    RefreshLiveList();

    std::vector<ObjectId> roots;
    for (GameObject* root : raw->GetRootGameObjects()) {
        roots.push_back(root->Id());
    }
    for (ObjectId id : roots) {
        auto* root = static_cast<GameObject*>(Object::Resolve(id));
        if (root != nullptr && root->activeSelf()) {
            Lifecycle::Activate(*root);
        }
    }
    // Every load reports, additive ones included.
    auto callbacks = loadedCallbacks_;
    for (auto& [token, callback] : callbacks) {
        callback(*raw, mode);
    }
}

void SceneManager::ProcessPendingLoads() {
    // Loads requested by the hooks of a scene activated here wait for the next frame.
    size_t budget = scenes_->pending.size();
    while (budget-- > 0 && !scenes_->pending.empty()) {
        Pending& next = scenes_->pending.front();
        if (WaitsForMinimumTime(next)) {
            return;
        }
        BuildOnce(next);
        if (next.operation && !next.operation->allowSceneActivation) {
            // A held-back load also holds back the loads requested after it.
            return;
        }
        ActivateFirstPending();
    }
}

bool SceneManager::WaitsForMinimumTime(Pending& load) {
    // The comparisons are negated, not flipped, so a minimum that is not a number holds nothing.
    if (load.built || !load.operation || !(minimumAsyncLoadSeconds_ > 0.0f)) {
        return false;
    }
    double elapsed = Time::unscaledTime() - load.requestedAt;
    if (!(elapsed + 1e-6 < minimumAsyncLoadSeconds_)) {
        return false;
    }
    // Short of the building step's 0.9, which a waiting load has not reached.
    load.operation->progress_ =
        std::min(0.89f, 0.9f * static_cast<float>(elapsed / minimumAsyncLoadSeconds_));
    return true;
}

void SceneManager::BuildOnce(Pending& load) {
    if (!load.built) {
        load.built = Build(load.buildIndex);
        if (load.operation) {
            load.operation->progress_ = 0.9f;
        }
    }
}

void SceneManager::ActivateFirstPending() {
    Pending item = std::move(scenes_->pending.front());
    scenes_->pending.erase(scenes_->pending.begin());
    if (item.operation) {
        item.operation->progress_ = 1.0f;
        item.operation->done_ = true;
    }
    Activate(std::move(item.built), item.mode);
}

void SceneManager::CompactScenes() {
    for (Scene* scene : live_) {
        scene->Compact();
    }
    // An additive scene whose objects are all gone (a dismissed overlay) is unloaded.
    size_t before = scenes_->loaded.size();
    std::erase_if(scenes_->loaded, [](const std::unique_ptr<Scene>& scene) {
        return scene.get() != active_ && scene->objects_.empty();
    });
    if (scenes_->loaded.size() != before) {
        RefreshLiveList();
    }
}

void SceneManager::Reset() {
    scenes_->pending.clear();
    active_ = nullptr;
    while (!scenes_->loaded.empty()) {
        std::unique_ptr<Scene> old = std::move(scenes_->loaded.back());
        scenes_->loaded.pop_back();
        RefreshLiveList();
        old->DestroyAll();
    }
    if (scenes_->persistent) {
        scenes_->persistent->DestroyAll();
        scenes_->persistent.reset();
    }
    scenes_->templates.reset();
    scenes_->loaded.clear();
    active_ = nullptr;
    RefreshLiveList();
    loadedCallbacks_.clear();
    buildList_.clear();
    minimumAsyncLoadSeconds_ = 0.0f;
    Lifecycle::Reset();
    RoutineRunner::Clear();
}

}  // namespace engine
