// Its own executable: it counts allocations with a replaced global operator new, which must not
// leak into the other suites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/LevelCatalog.h"
#include "engine/Engine.h"
#include "engine/alloc/CountingAllocator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "tests/content/ShippedContent.h"
#include "traffic/PrefabPoolManager.h"
#include "traffic/TrafficClass.h"
#include "traffic/TrafficManager.h"

using Traffic::TrafficClass;
using Traffic::TrafficManager;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kBusSpeed = 10.0f;
constexpr int kWarmUpLaps = 8;

size_t PooledInstances() {
    size_t count = 0;
    for (const auto& [name, instances] : Traffic::PrefabPoolManager::Instance()->trafficPool) {
        count += instances.size();
    }
    return count;
}

std::vector<const TrafficClass*> Live(const TrafficManager& traffic) {
    std::vector<const TrafficClass*> live;
    for (const auto* group : {&traffic.carTraffic, &traffic.pedestrianTraffic}) {
        for (const auto& participant : group->TrafficInGame()) {
            live.push_back(participant.Get());
        }
    }
    std::sort(live.begin(), live.end());
    return live;
}

// The traffic test scene with a stand-in bus driving laps round the district, so participants
// left behind are handed back and new ones come from the pool, as in a level. The engine's own
// frame keeps a few allocations of its own (its lists of scenes), so the manager is switched off
// in the engine and its frame work is run, and counted, between engine steps.
class TrafficAllocTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Random::Seed(7);
        content = LoadShippedContent();
        ASSERT_TRUE(content);
        engine::SceneManager::LoadScene(GameScenes::kTrafficTest);
        // The second frame starts the manager: its groups read their templates there.
        engine::Engine::Step(kStep);
        engine::Engine::Step(kStep);
        traffic = TrafficManager::Instance();
        ASSERT_NE(traffic, nullptr);
        traffic->SetEnabled(false);
        bus = &engine::GameObject::Create("Bus")->transform();
        traffic->SetPlayerCar(bus);
        const GridLayout& grid = content->Grid();
        corners = {grid.Junction(0, 0), grid.Junction(grid.blocksX, 0),
                   grid.Junction(grid.blocksX, grid.blocksZ), grid.Junction(0, grid.blocksZ)};
        lap = 0.0f;
        for (size_t i = 0; i < corners.size(); ++i) {
            lap += glm::distance(corners[i], corners[(i + 1) % corners.size()]);
        }
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // The bus's place after `travelled` metres round the district's outer streets.
    glm::vec3 BusAt(float travelled) const {
        float left = std::fmod(travelled, lap);
        for (size_t i = 0;; i = (i + 1) % corners.size()) {
            const glm::vec3 from = corners[i];
            const glm::vec3 to = corners[(i + 1) % corners.size()];
            const float length = glm::distance(from, to);
            if (left <= length) {
                return from + (to - from) * (left / length);
            }
            left -= length;
        }
    }

    // One frame with the bus moved on; returns the allocations the traffic's work made.
    long Frame() {
        travelled += kBusSpeed * kStep;
        bus->SetPosition(BusAt(travelled));
        engine::Engine::Step(kStep);
        const long before = engine::CountingAllocator::Count();
        traffic->Update();
        return engine::CountingAllocator::Count() - before;
    }

    std::unique_ptr<GameContent> content;
    TrafficManager* traffic = nullptr;
    engine::Transform* bus = nullptr;
    std::vector<glm::vec3> corners;
    float lap = 0.0f;
    float travelled = 0.0f;
};

}  // namespace

// The pool is filled at the start to what the groups can need, the physics reuses the entries of
// disabled colliders and bodies and the lists it ends pairs in, and a car's horn source comes with
// it: so once every participant has woken, a frame of traffic allocates nothing.
TEST_F(TrafficAllocTest, SteadyTrafficAllocatesNothingPerFrame) {
    // Warm-up: laps enough for the pool to hold every instance the groups come to need.
    const int lapFrames = static_cast<int>(lap / kBusSpeed / kStep);
    for (int i = 0; i < kWarmUpLaps * lapFrames; ++i) {
        Frame();
    }
    const size_t pooled = PooledInstances();

    long allocations = 0;
    int framesThatAllocated = 0;
    int arrivals = 0;
    std::vector<const TrafficClass*> before = Live(*traffic);
    for (int i = 0; i < lapFrames; ++i) {
        const long frame = Frame();
        allocations += frame;
        framesThatAllocated += frame > 0 ? 1 : 0;
        // Bookkeeping between the counted frames: who came in since the frame before.
        const std::vector<const TrafficClass*> now = Live(*traffic);
        std::vector<const TrafficClass*> newcomers;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::back_inserter(newcomers));
        arrivals += static_cast<int>(newcomers.size());
        before = now;
    }
    EXPECT_EQ(allocations, 0) << framesThatAllocated << " of " << lapFrames << " frames allocated";
    // The lap did reuse: participants were handed back and others taken from the pool.
    EXPECT_GT(arrivals, 10);
    EXPECT_EQ(PooledInstances(), pooled);
    EXPECT_GE(traffic->carTraffic.AmountOfTrafficInGame(), 1);
    EXPECT_GE(traffic->pedestrianTraffic.AmountOfTrafficInGame(), 1);
}
