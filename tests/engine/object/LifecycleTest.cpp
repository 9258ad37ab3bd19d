#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

Recorder* AddRecorder(GameObject* object, const std::string& label) {
    auto* r = object->AddComponent<Recorder>();
    r->label = label;
    return r;
}

Journal Only(const Journal& all, const std::string& label) {
    Journal out;
    for (const auto& e : all) {
        if (e.rfind(label + ".", 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace

// The whole life of one component, from being added to an active object to destruction.
TEST_F(EngineTest, LifecycleOrderOfOneComponent) {
    GameObject* object = GameObject::Create("thing");
    Recorder* r = object->AddComponent<Recorder>();  // Awake and OnEnable run at once
    r->label = "a";
    Frame(0.02f);  // one fixed step at 50 Hz
    r->SetEnabled(false);
    r->SetEnabled(true);
    object->SetActive(false);
    object->SetActive(true);
    DestroyImmediate(object);
    Journal expected = {"r.Awake",     "r.OnEnable",   "a.Start",     "a.FixedUpdate",
                        "a.Update",    "a.LateUpdate", "a.OnDisable", "a.OnEnable",
                        "a.OnDisable", "a.OnEnable",   "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, StartRunsBeforeFirstUpdateAndOnlyWhenEnabled) {
    GameObject* object = GameObject::Create("thing");
    Recorder* r = AddRecorder(object, "x");
    r->SetEnabled(false);
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty());  // a disabled component neither starts nor updates
    r->SetEnabled(true);
    Frame(0.001f);
    EXPECT_EQ(journal, (Journal{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(EngineTest, ComponentOnInactiveObjectWakesAtFirstActivation) {
    GameObject* object = GameObject::Create("thing");
    object->SetActive(false);
    AddRecorder(object, "x");
    Frame();
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable"}));
}

TEST_F(EngineTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* object = GameObject::Create("thing");
    object->SetActive(false);
    Recorder* r = AddRecorder(object, "x");
    r->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"x.Awake"}));
    DestroyImmediate(object);
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnDestroy"}));
}

TEST_F(EngineTest, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject* object = GameObject::Create("thing");
    object->SetActive(false);
    AddRecorder(object, "x");
    DestroyImmediate(object);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineTest, ActivationFollowsTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    AddRecorder(child, "c");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    journal.clear();

    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);  // the child keeps its own flag
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());

    // Re-parenting under an inactive object deactivates.
    child->SetActive(true);
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    journal.clear();
    child->transform().SetParent(&sleeping->transform());
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
}

TEST_F(EngineTest, ParentIsVisitedBeforeChildrenAndComponentsInOrder) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    AddRecorder(child, "c1");
    AddRecorder(parent, "p1");
    AddRecorder(parent, "p2");
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c1.Awake",
                                "c1.OnEnable"}));
}

TEST_F(EngineTest, DeferredDestroyHappensAtEndOfFrame) {
    GameObject* object = GameObject::Create("thing");
    AddRecorder(object, "x");
    Ref<GameObject> ref(object);
    Frame(0.001f);
    journal.clear();
    Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(EngineTest, DestroyingAnObjectTakesItsChildrenAndInvalidatesRefs) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    AddRecorder(parent, "p");
    Recorder* c = AddRecorder(child, "c");
    Ref<Recorder> childComponent(c);
    Ref<GameObject> childObject(child);
    journal.clear();
    DestroyImmediate(parent);
    EXPECT_FALSE(childComponent);
    EXPECT_FALSE(childObject);
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("thing");
    Recorder* a = AddRecorder(object, "a");
    AddRecorder(object, "b");
    Ref<Recorder> ra(a);
    journal.clear();
    Destroy(a);
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_EQ(Only(journal, "a"),
              (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(object->GetComponent<Recorder>()->label, "b");
}

// A component that destroys its own object in Awake: its siblings must never wake.
class SelfDestroyer : public ComponentBase<SelfDestroyer> {
public:
    void Awake() override {
        EngineTest::journal.push_back("self.Awake");
        DestroyImmediate(&gameObject());
    }
    void OnEnable() override { EngineTest::journal.push_back("self.OnEnable"); }
};

TEST_F(EngineTest, ObjectDestroyedInAwakeNeverEnablesAnything) {
    GameObject* object = GameObject::Create("thing");
    object->SetActive(false);
    object->AddComponent<SelfDestroyer>();
    AddRecorder(object, "sibling");
    Ref<GameObject> ref(object);
    object->SetActive(true);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"self.Awake"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"self.Awake"}));
}

// Hooks that change the world while the engine iterates it.
class Spawner : public ComponentBase<Spawner> {
public:
    int updates = 0;
    void Update() override {
        if (++updates == 1) {
            auto* spawned = GameObject::Create("spawned");
            spawned->AddComponent<Recorder>()->label = "s";
        }
    }
};

TEST_F(EngineTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frame(0.001f);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
    journal.clear();
    Frame(0.001f);
    EXPECT_EQ(journal, (Journal{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(EngineTest, FindSeesOnlyActiveObjects) {
    GameObject* object = GameObject::Create("bus");
    object->tag = "Player";
    EXPECT_EQ(GameObject::Find("bus"), object);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    object->SetActive(false);
    EXPECT_EQ(GameObject::Find("bus"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
    CreateTemplate("bus template");
    EXPECT_EQ(GameObject::Find("bus template"), nullptr);
}

TEST_F(EngineTest, ComponentLookupsOnParentsAndChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    Recorder* onRoot = AddRecorder(root, "root");
    Recorder* onLeaf = AddRecorder(leaf, "leaf");

    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);

    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
    EXPECT_EQ(root->transform().Find("leaf"), nullptr);
}

TEST_F(EngineTest, ParentCycleIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform().SetParent(&a->transform());
    LogCapture log;
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(EngineTest, LayersOutsideRangeAreRefused) {
    GameObject* a = GameObject::Create("a");
    LogCapture log;
    a->SetLayer(31);
    a->SetLayer(32);
    a->SetLayer(-1);
    EXPECT_EQ(a->layer(), 31);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}
