/*
 * Checks the pool that hands out traffic instances made from templates. Instances are kept in
 * lists by template name; giving one back deactivates it but leaves it listed, and a later request
 * for that name takes an inactive one before a new copy is made. A finished scene load puts the
 * instances back to inactive.
 */
#include "traffic/PrefabPoolManager.h"

#include <gtest/gtest.h>

#include "TrafficFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "traffic/TrafficClass.h"

using namespace Traffic;

namespace {

class PrefabPoolManagerTest : public TrafficTest {
protected:
    static TrafficClass* Template(const char* name) {
        return engine::CreateTemplate(name)->AddComponent<TrafficClass>();
    }
    PrefabPoolManager& Pool() { return *PrefabPoolManager::Instance(); }
};

TEST_F(PrefabPoolManagerTest, NewInstanceIsNamedLikeItsTemplateAndLivesUnderThePool) {
    TrafficClass* made = Pool().MakeTraffic(Template("Taxi"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "Taxi");
    EXPECT_EQ(made->transform().parent(), &Pool().transform());
    EXPECT_TRUE(made->gameObject().activeInHierarchy());
}

TEST_F(PrefabPoolManagerTest, InactiveInstanceIsHandedOutAgainBeforeANewOne) {
    TrafficClass* prefab = Template("Taxi");
    TrafficClass* first = Pool().MakeTraffic(prefab);
    TrafficClass* second = Pool().MakeTraffic(prefab);
    EXPECT_NE(first, second);  // both in use: a second copy

    Pool().RemoveTraffic(first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(Pool().MakeTraffic(prefab), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // The list still holds both instances, since handing one back and out again neither removes
    // nor adds an entry.
    EXPECT_EQ(Pool().trafficPool.at("Taxi").size(), 2u);
}

TEST_F(PrefabPoolManagerTest, TemplatesOfOneNameShareTheirInstances) {
    TrafficClass* red = Template("Car");
    TrafficClass* blue = Template("Car");
    blue->movementSpeed = 9.0f;
    TrafficClass* made = Pool().MakeTraffic(red);
    Pool().RemoveTraffic(made);

    // Only the name decides: blue gets the instance made from red although its own movementSpeed
    // differs. The map's size counts names, so it stays 1 for two templates.
    EXPECT_EQ(Pool().MakeTraffic(blue), made);
    EXPECT_EQ(Pool().trafficPool.size(), 1u);
}

TEST_F(PrefabPoolManagerTest, MissingTemplateIsRefusedWithAWarning) {
    engine::LogCapture log;
    EXPECT_EQ(Pool().MakeTraffic(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Tried to make a traffic car with a null argument."));
    EXPECT_TRUE(Pool().trafficPool.empty());
}

TEST_F(PrefabPoolManagerTest, FinishedSceneLoadDeactivatesEveryInstance) {
    engine::SceneManager::SetBuildList({{"Street", [](engine::Scene&) {}}});
    // Held as Ref so that the check after the load can tell a surviving instance from a destroyed
    // one, which a plain pointer could not.
    engine::Ref<TrafficClass> taxi = Pool().MakeTraffic(Template("Taxi"));
    engine::Ref<TrafficClass> bus = Pool().MakeTraffic(Template("Bus"));

    engine::SceneManager::LoadScene(0);
    engine::Engine::Step(0.02f);
    ASSERT_TRUE(taxi && bus);  // the pool and its instances persist
    EXPECT_FALSE(taxi->gameObject().activeSelf());
    EXPECT_FALSE(bus->gameObject().activeSelf());
}

}  // namespace
