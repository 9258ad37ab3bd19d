#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/NeverDestroyed.h"
#include "engine/scene/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// The build list of scenes and the loaded scenes. Loads requested during a frame are carried out
// at its end, so no object is torn down under a running hook.
class SceneManager {
public:
    // Builds the objects of one scene; they wake up only after the builder returns.
    using Builder = std::function<void(Scene&)>;
    struct BuildEntry {
        std::string name;
        Builder build;
    };
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;

    static void SetBuildList(std::vector<BuildEntry> entries);
    static int sceneCountInBuildSettings() { return static_cast<int>(buildList_.size()); }

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadSceneAdditive(int buildIndex) {
        LoadScene(buildIndex, LoadSceneMode::Additive);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // Loaded scenes in load order, not counting the persistent one.
    static std::vector<Scene*> LoadedScenes();
    // Every scene whose objects receive hooks: the persistent scene first, then the loaded ones.
    // The list changes when scenes load or unload and when the persistent scene is first made:
    // code that may cause either while it goes through the list takes a copy.
    static const std::vector<Scene*>& LiveScenes();

    // Objects moved here survive every later scene load.
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(GameObject& object);
    // Holds templates: never live, never searched by Find.
    static Scene& TemplateScene();
    // The scene whose builder is running, or nullptr.
    static Scene* BuildingScene() { return building_; }

    static int AddSceneLoadedListener(LoadedCallback callback);
    static void RemoveSceneLoadedListener(int token);

    // Background loads take at least this long (real time), their progress rising towards 0.9
    // meanwhile, so a loading screen has something to show. 0, the default, loads at once.
    static void SetMinimumAsyncLoadSeconds(float seconds) { minimumAsyncLoadSeconds_ = seconds; }

    // Carries out pending loads; called by the engine at the end of each frame.
    static void ProcessPendingLoads();
    // Compacts scene object lists and unloads additive scenes left empty; called by the engine
    // when no hook is running.
    static void CompactScenes();
    // Destroys every scene and forgets the build list's pending work (shutdown and tests).
    static void Reset();

private:
    struct Pending {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
        std::unique_ptr<Scene> built;               // built, waiting for activation
        double requestedAt = 0.0;                   // unscaled time of the request
    };

    static std::unique_ptr<Scene> Build(int buildIndex);
    static void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    // Whether an asynchronous load is held until the minimum load time has passed; while it is,
    // its progress creeps up with the time.
    static bool WaitsForMinimumTime(Pending& load);
    static void BuildOnce(Pending& load);
    // Takes the first pending load off the queue, marks it done and activates its scene.
    static void ActivateFirstPending();
    static void RefreshLiveList();
    static bool ValidIndex(int buildIndex);

    // Every scene the manager owns. Only Reset (the engine's shutdown) and scene loads tear them
    // down: a process that ends without the shutdown (an exit() path, a test harness) leaves them
    // standing, so no hook runs against engine state that static destruction already freed.
    struct Scenes {
        std::vector<std::unique_ptr<Scene>> loaded;
        std::unique_ptr<Scene> persistent;
        std::unique_ptr<Scene> templates;
        std::vector<Pending> pending;
    };

    static inline std::vector<BuildEntry> buildList_;
    static constinit inline NeverDestroyed<Scenes> scenes_;
    static inline Scene* active_ = nullptr;
    static inline Scene* building_ = nullptr;
    static inline std::vector<Scene*> live_;
    static inline std::vector<std::pair<int, LoadedCallback>> loadedCallbacks_;
    static inline int nextToken_ = 1;
    static inline float minimumAsyncLoadSeconds_ = 0.0f;
};

}  // namespace engine
