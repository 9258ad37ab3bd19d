// Raise against the two ways the same calls could be made without the bus: a virtual call through
// a base pointer per handler, and a boost::signals2 signal with one slot per handler. Every handler
// does the same work, so the differences are the dispatch.
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventDelegate.h"
#include "core/EventSystem.h"
#include "core/events/EventClass.h"
#include "core/events/GameEvent.h"
#include "engine/object/Object.h"

using namespace Quorvane::Events;

namespace {

class TickEvent : public EventClass<TickEvent, GameEvent> {
public:
    int64_t amount = 1;
};

int64_t total = 0;

struct Work {
    static void Do(TickEvent& e) {
        total += e.amount;
        benchmark::DoNotOptimize(total);
    }
};

class BusListener {
public:
    void OnTick(TickEvent& e) { Work::Do(e); }
};

// The same listener as an engine object: each call first checks that the object still exists.
class ObjectBusListener : public engine::Object, public BusListener {};

class VirtualHandler {
public:
    virtual ~VirtualHandler() = default;
    virtual void Handle(TickEvent& e) = 0;
};

class CountingHandler : public VirtualHandler {
public:
    void Handle(TickEvent& e) override { Work::Do(e); }
};

// Never run, but a second possible target keeps the compiler from guessing the first and inlining
// it, so the baseline stays a real virtual call.
class OtherHandler : public VirtualHandler {
public:
    void Handle(TickEvent& e) override {
        Work::Do(e);
        Work::Do(e);
    }
};

void BM_Raise(benchmark::State& state) {
    EventSystem& bus = EventSystem::Instance();
    std::vector<BusListener> listeners(static_cast<size_t>(state.range(0)));
    for (BusListener& l : listeners) {
        bus.AddListener(EventDelegate(&l, &BusListener::OnTick));
    }
    TickEvent event;
    for (auto _ : state) {
        bus.Raise(event);
    }
    for (BusListener& l : listeners) {
        bus.RemoveListener(EventDelegate(&l, &BusListener::OnTick));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RaiseEngineObjectListeners(benchmark::State& state) {
    EventSystem& bus = EventSystem::Instance();
    std::vector<ObjectBusListener> listeners(static_cast<size_t>(state.range(0)));
    for (ObjectBusListener& l : listeners) {
        bus.AddListener(EventDelegate(&l, &BusListener::OnTick));
    }
    TickEvent event;
    for (auto _ : state) {
        bus.Raise(event);
    }
    for (ObjectBusListener& l : listeners) {
        bus.RemoveListener(EventDelegate(&l, &BusListener::OnTick));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DirectVirtualCall(benchmark::State& state) {
    bool other = false;
    benchmark::DoNotOptimize(other);
    std::vector<std::unique_ptr<VirtualHandler>> handlers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        if (other) {
            handlers.push_back(std::make_unique<OtherHandler>());
        } else {
            handlers.push_back(std::make_unique<CountingHandler>());
        }
    }
    TickEvent event;
    for (auto _ : state) {
        for (const auto& h : handlers) {
            h->Handle(event);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Signals2(benchmark::State& state) {
    boost::signals2::signal<void(TickEvent&)> signal;
    std::vector<BusListener> listeners(static_cast<size_t>(state.range(0)));
    for (BusListener& l : listeners) {
        signal.connect([&l](TickEvent& e) { l.OnTick(e); });
    }
    TickEvent event;
    for (auto _ : state) {
        signal(event);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Raise)->Arg(1)->Arg(8);
BENCHMARK(BM_RaiseEngineObjectListeners)->Arg(1)->Arg(8);
BENCHMARK(BM_DirectVirtualCall)->Arg(1)->Arg(8);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
