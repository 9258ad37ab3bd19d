// What the engine keeps between queries (world poses, activity, component classes, the objects
// each per-frame hook visits) must answer exactly as working it out afresh would.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"
#include "engine/math/Rotation.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Only Update is its own; the other hooks are the base class's.
class Ticker : public ComponentBase<Ticker> {
public:
    std::string label = "t";
    void Update() override { EngineTest::journal.push_back(label + ".Update"); }
};

// A class between Component and the concrete ones, without a Clone of its own.
class Shape : public Component {
public:
    virtual int corners() const = 0;
};
class Square final : public ComponentBase<Square, Shape> {
public:
    int corners() const override { return 4; }
};
class Honker {
public:
    virtual ~Honker() = default;
    virtual int honks() const { return 2; }
};
class Horn final : public ComponentBase<Horn>, public Honker {};

// The pose worked out from the local poses up the chain, the way it is defined.
glm::mat4 Walked(const Transform& t) {
    glm::mat4 m(1.0f);
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        m = glm::translate(glm::mat4(1.0f), at->localPosition()) *
            glm::mat4_cast(at->localRotation()) * glm::scale(glm::mat4(1.0f), at->localScale()) * m;
    }
    return m;
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(glm::all(glm::epsilonEqual(a[c], b[c], 1e-4f))) << "column " << c;
    }
}

}  // namespace

// Each change to any link of a three-level chain reaches the grandchild's cached pose.
TEST_F(EngineTest, CachedWorldPosesFollowEveryChangeUpTheChain) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& middle = GameObject::Create("middle")->transform();
    Transform& leaf = GameObject::Create("leaf")->transform();
    Transform& other = GameObject::Create("other")->transform();
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    other.SetPosition({0, 0, -9});
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"root moves",
         [&] {
             root.SetPosition({5, 0, 2});
         }},
        {"root turns",
         [&] {
             root.SetEulerAngles({0, 90, 0});
         }},
        {"root grows",
         [&] {
             root.SetLocalScale({2, 2, 2});
         }},
        {"middle moves locally",
         [&] {
             middle.SetLocalPosition({0, 1, 3});
         }},
        {"middle turns locally",
         [&] {
             middle.SetLocalRotation(Rotation::Euler({10, 0, 0}));
         }},
        {"leaf translates",
         [&] {
             leaf.Translate({1, 0, 0});
         }},
        {"leaf looks at a point",
         [&] {
             leaf.LookAt({10, 0, 10});
         }},
        {"middle is re-parented", [&] { middle.SetParent(&other); }},
        {"middle comes back, world pose kept", [&] { middle.SetParent(&root, true); }},
        {"leaf is placed in world space",
         [&] {
             leaf.SetPositionAndRotation({1, 2, 3}, {});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const uint64_t stamp = leaf.poseStamp();
        (void)leaf.position();  // the cache is filled before each change
        change.apply();
        EXPECT_NE(leaf.poseStamp(), stamp);
        ExpectNear(leaf.localToWorldMatrix(), Walked(leaf));
        EXPECT_TRUE(
            glm::all(glm::epsilonEqual(leaf.position(), glm::vec3(Walked(leaf)[3]), 1e-4f)));
        EXPECT_TRUE(
            glm::all(glm::epsilonEqual(leaf.InverseTransformPoint(leaf.TransformPoint({1, 2, 3})),
                                       glm::vec3(1, 2, 3), 1e-3f)));
    }
    // Reading a pose is not a change.
    const uint64_t stamp = leaf.poseStamp();
    (void)leaf.rotation();
    (void)other.position();
    other.SetPosition({1, 1, 1});  // nothing to do with the leaf any more
    EXPECT_EQ(leaf.poseStamp(), stamp);
}

TEST_F(EngineTest, CachedActivityFollowsFlagsAndParents) {
    GameObject* grand = GameObject::Create("grand");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    GameObject* off = GameObject::Create("off");
    parent->transform().SetParent(&grand->transform());
    child->transform().SetParent(&parent->transform());
    off->SetActive(false);
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool childActive;
    };
    const std::vector<Step> steps = {
        {"grandparent off", [&] { grand->SetActive(false); }, false},
        {"child off under an inactive grandparent", [&] { child->SetActive(false); }, false},
        {"grandparent on, child still off", [&] { grand->SetActive(true); }, false},
        {"child on", [&] { child->SetActive(true); }, true},
        {"parent moved under an inactive object",
         [&] { parent->transform().SetParent(&off->transform()); }, false},
        {"that object activated", [&] { off->SetActive(true); }, true},
        {"parent taken to the root", [&] { parent->transform().SetParent(nullptr); }, true},
        {"off again, no longer a parent", [&] { off->SetActive(false); }, true},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(child->activeInHierarchy(), step.childActive) << step.what;
    }
}

TEST_F(EngineTest, ComponentQueriesFindClassesThroughEveryKindOfBase) {
    GameObject* object = GameObject::Create("thing");
    object->AddComponent<Ticker>();
    Square* square = object->AddComponent<Square>();
    Horn* horn = object->AddComponent<Horn>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what was learned
        SCOPED_TRACE(pass);
        EXPECT_EQ(object->GetComponent<Shape>(), square);
        EXPECT_EQ(object->GetComponent<Square>(), square);
        EXPECT_EQ(object->GetComponent<Horn>(), horn);
        ASSERT_NE(object->GetComponent<Honker>(), nullptr);
        EXPECT_EQ(object->GetComponent<Honker>()->honks(), 2);
        EXPECT_EQ(object->GetComponent<Component>(), &object->transform());
        EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
        EXPECT_EQ(object->GetComponents<Component>().size(), 4u);
        std::vector<Shape*> shapes;
        object->GetComponents(shapes);
        EXPECT_EQ(shapes, std::vector<Shape*>{square});
    }
    // A copy answers as the original does.
    GameObject* copy = Instantiate(*object);
    EXPECT_NE(copy->GetComponent<Shape>(), nullptr);
    EXPECT_NE(copy->GetComponent<Shape>(), square);
}

// Objects are visited in creation order, whichever of them get a hook late, and objects that
// only hold components without the hook drop out of the walk without changing who is called.
TEST_F(EngineTest, HookWalksKeepCreationOrderAsComponentsComeAndGo) {
    GameObject* first = GameObject::Create("first");
    GameObject* plain = GameObject::Create("plain");  // only a transform
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Ticker>()->label = "second";
    Frame();
    EXPECT_EQ(journal, (Journal{"second.Update"}));

    journal.clear();
    first->AddComponent<Ticker>()->label = "first";  // an older object gains the hook
    plain->AddComponent<Square>();                   // one without it
    GameObject* third = GameObject::Create("third");
    third->AddComponent<Ticker>()->label = "third";
    Frame();
    EXPECT_EQ(journal, (Journal{"first.Update", "second.Update", "third.Update"}));

    journal.clear();
    second->SetActive(false);
    DestroyImmediate(first);
    Frame();
    EXPECT_EQ(journal, (Journal{"third.Update"}));

    journal.clear();
    second->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"second.Update", "third.Update"}));
}

// An object made, or destroyed, by a hook while the walk is under way.
TEST_F(EngineTest, HookWalksSurviveObjectsMadeAndDestroyedDuringThem) {
    class Spawner : public ComponentBase<Spawner> {
    public:
        GameObject* victim = nullptr;
        void Update() override {
            EngineTest::journal.push_back("spawner.Update");
            if (victim != nullptr) {
                DestroyImmediate(victim);
                victim = nullptr;
                GameObject::Create("late")->AddComponent<Ticker>()->label = "late";
            }
        }
    };
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    spawner->victim = GameObject::Create("victim");
    spawner->victim->AddComponent<Ticker>()->label = "victim";
    Frame();
    // The victim is gone before its turn; the new object starts in the next frame.
    EXPECT_EQ(journal, (Journal{"spawner.Update"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"spawner.Update", "late.Update"}));
}
