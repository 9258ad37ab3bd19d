// The autopilot's lookups of scene objects held across frames.
#include <gtest/gtest.h>

#include <vector>

#include "app/play/CachedGameObject.h"
#include "app/play/CachedObject.h"
#include "app/play/CachedObjects.h"
#include "app/play/SceneLoads.h"
#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

// An empty component of its own type, so searches by type find only what the two scenes create.
class Marker : public engine::ComponentBase<Marker> {};

// Scene 0 and scene 1 each hold two markers, "Screen" and "Other".
class SceneLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        auto build = [](engine::Scene& scene) {
            scene.CreateObject("Screen")->AddComponent<Marker>();
            scene.CreateObject("Other")->AddComponent<Marker>();
        };
        // Both scenes are built by the same function and hold the same names. A stale answer can
        // therefore not be told by its name, only by which object it is.
        SceneManager::SetBuildList({{"zero", build}, {"one", build}});
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // LoadScene only asks for the load; the step that follows carries it out, so the new objects
    // exist when this returns.
    static void Load(int index, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        SceneManager::LoadScene(index, mode);
        engine::Engine::Step(1.0f / 60.0f);
    }
    static Marker* Named(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object != nullptr ? object->GetComponent<Marker>() : nullptr;
    }
};

}  // namespace

// Only equality of counts matters, not their values: a plain frame leaves the count alone, while
// an additive and a single load each change it.
TEST_F(SceneLookupTest, SceneLoadsChangeWithEveryLoadOnly) {
    SceneLoads loads;
    Load(0);
    const uint64_t first = loads.Count();
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(loads.Count(), first);
    Load(1, engine::LoadSceneMode::Additive);
    const uint64_t second = loads.Count();
    EXPECT_NE(second, first);
    Load(0);
    EXPECT_NE(loads.Count(), second);
}

TEST_F(SceneLookupTest, ObjectIsHeldUntilItIsDestroyedOrAnotherSceneLoads) {
    SceneLoads loads;
    CachedObject<Marker> marker;
    Load(0);
    Marker* first = marker.Get(loads.Count());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, engine::FindObjectOfType<Marker>());
    // Disabling hides the marker without losing it: once enabled again, the same pointer must come
    // back.
    first->SetEnabled(false);
    EXPECT_EQ(marker.Get(loads.Count()), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(marker.Get(loads.Count()), first);
    // No scene has loaded since, so the count is unchanged and the lookup has to start again
    // because of the destruction alone. "Other" is then the one marker left.
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(marker.Get(loads.Count()), Named("Other"));  // looked for again
    Load(1);
    EXPECT_EQ(marker.Get(loads.Count()), engine::FindObjectOfType<Marker>());
    EXPECT_NE(marker.Get(loads.Count()), nullptr);
}

TEST_F(SceneLookupTest, NamedObjectFollowsTheScenesAndItsName) {
    SceneLoads loads;
    CachedGameObject screen("Screen");
    EXPECT_EQ(screen.Get(loads.Count()), nullptr);  // no scene yet
    Load(0);
    GameObject* first = screen.Get(loads.Count());
    ASSERT_NE(first, nullptr);
    first->SetActive(false);
    EXPECT_EQ(screen.Get(loads.Count()), nullptr);
    first->SetActive(true);
    EXPECT_EQ(screen.Get(loads.Count()), first);
    // The name can change without a load, so the held object's name has to be compared on each
    // Get.
    first->name = "Renamed";
    EXPECT_EQ(screen.Get(loads.Count()), nullptr);
    // The additive load keeps the renamed object and brings a second scene with its own "Screen",
    // which is now the only one of that name.
    Load(1, engine::LoadSceneMode::Additive);
    EXPECT_EQ(screen.Get(loads.Count()), GameObject::Find("Screen"));
    EXPECT_NE(screen.Get(loads.Count()), nullptr);
}

TEST_F(SceneLookupTest, ObjectListLeavesOutThoseGoneSinceTheLoad) {
    SceneLoads loads;
    CachedObjects<Marker> markers;
    std::vector<Marker*> found;
    Load(0);
    markers.Get(loads.Count(), found);
    EXPECT_EQ(found.size(), 2u);
    // One marker is disabled and the other destroyed under the same load count, so the list kept
    // since the load has to be filtered for both reasons.
    Named("Screen")->SetEnabled(false);
    engine::DestroyImmediate(&Named("Other")->gameObject());
    markers.Get(loads.Count(), found);
    EXPECT_TRUE(found.empty());
    Load(1, engine::LoadSceneMode::Additive);
    // The list passed in is replaced, not added to. The disabled marker of the first scene is
    // still there but left out, so the two found are those of the second scene, in the search's
    // own order.
    markers.Get(loads.Count(), found);
    std::vector<Marker*> expected;
    engine::FindObjectsOfType(expected);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found.size(), 2u);
}
