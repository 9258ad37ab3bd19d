// The traffic's cost per participant update on the street-grid district, headless: the traffic
// test scene (the district's network as way points, no bus, so nothing is removed or respawned
// once the groups are full) with cars and pedestrians, half of each, placed on random nodes of
// their kind and run to a steady state before anything is timed. Only the traffic manager's frame
// work is timed; the rest of each frame (the physics step with its light volumes) runs between the
// timed parts.
//
// `TrafficBench --vs-traffic-simulator CARS SECONDS` is the other mode: cars only, for a given
// simulated time at the game's step, printing the vehicle updates per second for the side by
// side with an external traffic simulator (bench/traffic-vs-sumo).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/LevelCatalog.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "traffic/PrefabPoolManager.h"
#include "traffic/TrafficClass.h"
#include "traffic/TrafficManager.h"
#include "traffic/WayPoint.h"
#include "traffic/WayPointManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Traffic::TrafficManager;

// The headless game's frame step.
constexpr float kStep = 1.0f / 60.0f;
// Long enough for every participant to have left its spawn node and reached a line change.
constexpr float kWarmUpSeconds = 20.0f;

// The traffic test scene with `cars` cars and `pedestrians` pedestrians, run until both groups
// are full and the warm-up is over. The manager is switched off in the engine: the caller runs
// its frame work itself, between engine steps, to time it alone.
class TrafficScene {
public:
    TrafficScene(int cars, int pedestrians) {
        engine::Engine::Shutdown();
        engine::Random::Seed(1);
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        content_ = std::make_unique<GameContent>();
        std::string error;
        if (!content_->Load(LevelCatalog::DefaultFolder(), error)) {
            std::fprintf(stderr, "content: %s\n", error.c_str());
            std::exit(1);
        }
        engine::SceneManager::SetBuildList(GameScenes::BuildList(*content_));
        engine::SceneManager::LoadScene(GameScenes::kTrafficTest);
        engine::Engine::Step(kStep);
        engine::Engine::Step(kStep);
        traffic_ = TrafficManager::Instance();
        if (traffic_ == nullptr) {
            std::fprintf(stderr, "the traffic test scene has no traffic manager\n");
            std::exit(1);
        }
        traffic_->SetEnabled(false);
        Fill(traffic_->carTraffic, traffic_->theWayPointManager->TrafficCarWayPointList, cars);
        Fill(traffic_->pedestrianTraffic, traffic_->theWayPointManager->PedestriansWayPointList,
             pedestrians);
        for (float seconds = 0.0f; seconds < kWarmUpSeconds; seconds += kStep) {
            Frame();
        }
    }
    ~TrafficScene() { engine::Engine::Shutdown(); }
    TrafficScene(const TrafficScene&) = delete;
    TrafficScene& operator=(const TrafficScene&) = delete;

    // One frame; returns the seconds the traffic's own work took.
    double Frame() {
        engine::Engine::Step(kStep);
        const Clock::time_point start = Clock::now();
        traffic_->Update();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    int Cars() const { return traffic_->carTraffic.AmountOfTrafficInGame(); }
    int Live() const {
        return traffic_->carTraffic.AmountOfTrafficInGame() +
               traffic_->pedestrianTraffic.AmountOfTrafficInGame();
    }
    size_t Nodes() const {
        const Traffic::WayPointManager* network = traffic_->theWayPointManager.Get();
        return network != nullptr ? network->TrafficCarWayPointList.size() +
                                        network->PedestriansWayPointList.size()
                                  : 0;
    }

private:
    // The spawner refuses a node where a live participant's line begins, which caps a group at
    // about its number of nodes; the bench places its participants the same way but without
    // that refusal, and the warm-up spreads them out along the lines.
    void Fill(TrafficManager::TrafficGroup& group,
              const std::vector<engine::Ref<Traffic::WayPoint>>& nodes, int amount) {
        group.MinAmount = amount;
        group.MaxAmount = amount;
        while (group.AmountOfTrafficInGame() > amount) {
            traffic_->RemoveTraffic(group.trafficInGame.back().Get(), &group);
        }
        while (group.AmountOfTrafficInGame() < amount && !nodes.empty() &&
               group.prefabsLength > 0) {
            Traffic::WayPoint* node =
                nodes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nodes.size())))]
                    .Get();
            const Traffic::TrafficClass* prefab =
                group.prefabs[static_cast<size_t>(engine::Random::Range(0, group.prefabsLength))]
                    .Get();
            Traffic::TrafficClass* made =
                Traffic::PrefabPoolManager::Instance()->MakeTraffic(prefab);
            if (made == nullptr || node == nullptr) {
                std::fprintf(stderr, "could not place a participant\n");
                std::exit(1);
            }
            made->Initialize(node, nullptr, traffic_);
            group.AddTraffic(made);
        }
    }

    std::unique_ptr<GameContent> content_;
    TrafficManager* traffic_ = nullptr;
};

void BM_TrafficParticipantUpdate(benchmark::State& state) {
    const int participants = static_cast<int>(state.range(0));
    TrafficScene scene(participants / 2, participants - participants / 2);
    for (auto _ : state) {
        state.SetIterationTime(scene.Frame());
    }
    state.SetItemsProcessed(state.iterations() * scene.Live());
    state.counters["live"] = scene.Live();
    state.counters["nodes"] = static_cast<double>(scene.Nodes());
    // Seconds per participant update: the frame's traffic time over the participants updated.
    state.counters["per_update"] = benchmark::Counter(
        scene.Live(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficParticipantUpdate)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Cars only, for `seconds` of simulated time at the game's step after the warm-up.
int CompareWithTrafficSimulator(int cars, double seconds) {
    TrafficScene scene(cars, 0);
    const int frames = static_cast<int>(seconds / kStep);
    double trafficSeconds = 0.0;
    double updates = 0.0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        updates += scene.Cars();
        trafficSeconds += scene.Frame();
    }
    const double frameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("cars: %d\nsimulated seconds: %.1f\nstep: %.5f\nframes: %d\n", scene.Cars(),
                frames * static_cast<double>(kStep), static_cast<double>(kStep), frames);
    std::printf("vehicle updates: %.0f\ntraffic seconds: %.4f\nwhole frame seconds: %.4f\n",
                updates, trafficSeconds, frameSeconds);
    std::printf("UPS (traffic): %.0f\nUPS (whole frame): %.0f\n", updates / trafficSeconds,
                updates / frameSeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--vs-traffic-simulator") == 0) {
        const int cars = argc >= 3 ? std::atoi(argv[2]) : 0;
        const double seconds = argc >= 4 ? std::atof(argv[3]) : 0.0;
        if (cars < 1 || cars > 100000 || !(seconds > 0.0 && seconds <= 86400.0)) {
            std::fprintf(stderr, "usage: %s --vs-traffic-simulator CARS SECONDS\n", argv[0]);
            return 2;
        }
        return CompareWithTrafficSimulator(cars, seconds);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
