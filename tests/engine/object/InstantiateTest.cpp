#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

namespace {

// A component with references inside and outside its own hierarchy.
class Door : public ComponentBase<Door> {
public:
    Ref<GameObject> panel;   // a child of the door's object
    Ref<Door> otherDoor;     // a sibling component in the same hierarchy
    Ref<GameObject> street;  // an object outside the hierarchy
    std::vector<Ref<Transform>> hinges;
    float speed = 1.0f;
    int awakeCount = 0;
    bool panelKnownInAwake = false;
    void Awake() override {
        ++awakeCount;
        panelKnownInAwake = panel && panel->transform().IsChildOf(transform());
    }
};

}  // namespace

TEST_F(EngineTest, InstantiateRemapsReferencesInsideTheCloneOnly) {
    GameObject* street = GameObject::Create("street");
    GameObject* bus = CreateTemplate("bus");
    GameObject* panel = GameObject::Create("panel", SceneManager::TemplateScene());
    panel->transform().SetParent(&bus->transform());
    GameObject* rear = GameObject::Create("rear", SceneManager::TemplateScene());
    rear->transform().SetParent(&bus->transform());
    Door* front = bus->AddComponent<Door>();
    Door* back = rear->AddComponent<Door>();
    front->panel = panel;
    front->otherDoor = back;
    front->street = street;
    front->hinges = {&panel->transform(), &rear->transform()};
    front->speed = 3.0f;
    EXPECT_EQ(front->awakeCount, 0);  // templates never wake

    GameObject* copy = Instantiate(*bus);
    ASSERT_NE(copy, nullptr);
    Door* copyFront = copy->GetComponent<Door>();
    ASSERT_NE(copyFront, nullptr);
    EXPECT_NE(copyFront, front);
    EXPECT_EQ(copyFront->speed, 3.0f);
    EXPECT_EQ(copyFront->awakeCount, 1);
    EXPECT_TRUE(copyFront->panelKnownInAwake);  // the hierarchy is complete before Awake

    ASSERT_EQ(copy->transform().childCount(), 2);
    GameObject* copyPanel = &copy->transform().GetChild(0)->gameObject();
    GameObject* copyRear = &copy->transform().GetChild(1)->gameObject();
    EXPECT_EQ(copyPanel->name, "panel");
    EXPECT_EQ(copyFront->panel.Get(), copyPanel);
    EXPECT_EQ(copyFront->otherDoor.Get(), copyRear->GetComponent<Door>());
    EXPECT_EQ(copyFront->street.Get(), street);  // outside reference kept
    ASSERT_EQ(copyFront->hinges.size(), 2u);
    EXPECT_EQ(copyFront->hinges[0].Get(), &copyPanel->transform());
    EXPECT_EQ(copyFront->hinges[1].Get(), &copyRear->transform());

    // The template is untouched and a second copy is independent of the first.
    EXPECT_EQ(front->panel.Get(), panel);
    GameObject* second = Instantiate(*bus);
    EXPECT_NE(second->GetComponent<Door>()->panel.Get(), copyPanel);
    EXPECT_EQ(GameObject::Find("bus"), copy);
}

TEST_F(EngineTest, InstantiateUnderParentAtPose) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetPosition({10, 0, 0});
    GameObject* person = CreateTemplate("person");
    person->transform().SetLocalPosition({1, 2, 3});

    GameObject* seated = Instantiate(*person, &holder->transform());
    EXPECT_EQ(seated->transform().parent(), &holder->transform());
    EXPECT_EQ(seated->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(seated->transform().position(), glm::vec3(11, 2, 3));

    GameObject* placed = Instantiate(*person, glm::vec3(5, 0, 5), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(placed->scene(), &SceneManager::GetActiveScene());
}

TEST_F(EngineTest, InstantiateOfAnInactiveTemplateStaysAsleep) {
    GameObject* templ = CreateTemplate("sleeper");
    templ->SetActive(false);
    templ->AddComponent<Recorder>();
    GameObject* copy = Instantiate(*templ);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(EngineTest, InstantiateOfAComponentReturnsTheCopysComponent) {
    GameObject* templ = CreateTemplate("t");
    templ->AddComponent<Recorder>()->label = "first";
    Door* door = templ->AddComponent<Door>();
    Door* copy = Instantiate(*door);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, door);
    EXPECT_NE(&copy->gameObject(), templ);
    EXPECT_EQ(copy->gameObject().name, "t");
    EXPECT_EQ(copy->gameObject().GetComponent<Recorder>()->label, "first");
}

TEST_F(EngineTest, NoObjectsLeakAfterShutdown) {
    size_t before = Object::LiveCount();
    GameObject* templ = CreateTemplate("t");
    templ->AddComponent<Door>();
    for (int i = 0; i < 10; ++i) {
        Instantiate(*templ);
    }
    EXPECT_GT(Object::LiveCount(), before);
    Engine::Shutdown();
    EXPECT_EQ(Object::LiveCount(), before);
}

// A pool filled ahead: the copy sleeps until it is first activated, then wakes as a fresh copy.
TEST_F(EngineTest, InstantiateInactiveCopyWakesOnlyWhenFirstActivated) {
    GameObject* templ = CreateTemplate("car");
    templ->AddComponent<Recorder>()->label = "car";
    GameObject* pool = GameObject::Create("pool");
    Recorder* copy = InstantiateInactive(*templ->GetComponent<Recorder>(), &pool->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(&copy->transform().parent()->gameObject(), pool);
    Frame();
    EXPECT_TRUE(journal.empty());
    copy->gameObject().SetActive(true);
    Frame();
    const std::vector<std::string> woken = {"car.Awake",       "car.OnEnable", "car.Start",
                                            "car.FixedUpdate", "car.Update",   "car.LateUpdate"};
    EXPECT_EQ(journal, woken);
}
