#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/object/Object.h"

namespace engine {

namespace {

// Frame steps such as 0.02 s are not exact in binary; without some slack a tween of 1 s could
// need a 51st frame to finish after 50 steps.
constexpr double kTimeSlack = 1e-6;

struct Entry {
    uint64_t id = 0;
    ObjectId owner;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    Ease ease = Ease::Default;
    std::function<void(float)> apply;  // takes eased progress, delivers the value
    std::function<void()> onComplete;
    bool done = false;

    bool OwnerGone() const { return owner && !Object::IsAlive(owner); }
    bool Running() const { return !done && !OwnerGone(); }
};

struct State {
    std::vector<Entry> entries;  // ordered by id
    std::vector<Entry> started;  // started during Update, merged when it ends; ordered by id
    uint64_t nextId = 1;
    bool updating = false;
};

State& Shared() {
    static State state;
    return state;
}

Entry* FindIn(std::vector<Entry>& list, uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const Entry& entry, uint64_t key) { return entry.id < key; });
    return it != list.end() && it->id == id ? &*it : nullptr;
}

Entry* Find(TweenId id) {
    State& state = Shared();
    Entry* entry = FindIn(state.entries, id.value);
    return entry != nullptr ? entry : FindIn(state.started, id.value);
}

TweenId Start(float duration, float delay, Ease ease, ObjectId owner,
              std::function<void(float)> apply) {
    State& state = Shared();
    Entry entry;
    entry.id = state.nextId++;
    entry.owner = owner;
    entry.delay = std::max(0.0f, delay);
    entry.duration = std::max(0.0f, duration);
    entry.ease = ease;
    entry.apply = std::move(apply);
    // Callbacks run while Update walks `entries`; appending there would move the callback that
    // is running.
    (state.updating ? state.started : state.entries).push_back(std::move(entry));
    return TweenId{state.nextId - 1};
}

// Advances one tween; marks it done when it completes, is cancelled or loses its owner.
void Advance(Entry& entry, double dt) {
    if (entry.OwnerGone()) {
        entry.done = true;
        return;
    }
    entry.elapsed += dt;
    double active = entry.elapsed - entry.delay;
    if (active < -kTimeSlack) {
        return;
    }
    bool finished = active >= entry.duration - kTimeSlack;
    float progress = finished ? 1.0f : static_cast<float>(std::max(0.0, active) / entry.duration);
    if (entry.apply) {
        entry.apply(Easing::Evaluate(entry.ease, progress));
    }
    if (!finished || entry.done) {
        return;
    }
    entry.done = true;
    // The final value may have destroyed the owner; then the owner's callback must not run.
    if (entry.OwnerGone()) {
        return;
    }
    // Moved out first: the callback may set another on-complete callback on this same id.
    std::function<void()> onComplete = std::move(entry.onComplete);
    if (onComplete) {
        onComplete();
    }
}

}  // namespace

TweenId Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                      Ease ease, float delay, ObjectId owner) {
    auto apply = [from, to, onUpdate = std::move(onUpdate)](float eased) {
        if (onUpdate) {
            onUpdate(Mathf::LerpUnclamped(from, to, eased));
        }
    };
    return Start(duration, delay, ease, owner, std::move(apply));
}

TweenId Tweens::Vector(const glm::vec3& from, const glm::vec3& to, float duration,
                       std::function<void(const glm::vec3&)> onUpdate, Ease ease, float delay,
                       ObjectId owner) {
    auto apply = [from, to, onUpdate = std::move(onUpdate)](float eased) {
        if (onUpdate) {
            onUpdate(Vectors::LerpUnclamped(from, to, eased));
        }
    };
    return Start(duration, delay, ease, owner, std::move(apply));
}

TweenId Tweens::Colour(const Color& from, const Color& to, float duration,
                       std::function<void(const Color&)> onUpdate, Ease ease, float delay,
                       ObjectId owner) {
    auto apply = [from, to, onUpdate = std::move(onUpdate)](float eased) {
        if (onUpdate) {
            onUpdate(Color::LerpUnclamped(from, to, eased));
        }
    };
    return Start(duration, delay, ease, owner, std::move(apply));
}

bool Tweens::OnComplete(TweenId id, std::function<void()> onComplete) {
    Entry* entry = Find(id);
    if (entry == nullptr || !entry->Running()) {
        return false;
    }
    entry->onComplete = std::move(onComplete);
    return true;
}

bool Tweens::Cancel(TweenId id) {
    Entry* entry = Find(id);
    if (entry == nullptr || !entry->Running()) {
        return false;
    }
    entry->done = true;
    return true;
}

void Tweens::CancelOwner(ObjectId owner) {
    if (!owner) {
        return;
    }
    State& state = Shared();
    for (auto* list : {&state.entries, &state.started}) {
        for (Entry& entry : *list) {
            if (entry.owner == owner) {
                entry.done = true;
            }
        }
    }
}

bool Tweens::IsRunning(TweenId id) {
    Entry* entry = Find(id);
    return entry != nullptr && entry->Running();
}

void Tweens::Update(float dt) {
    State& state = Shared();
    if (state.updating) {
        Log::Warning("Tweens::Update called from a tween callback; ignored");
        return;
    }
    state.updating = true;
    double step = std::max(0.0f, dt);
    // Entries are neither added nor removed while this runs, so the references stay valid.
    for (Entry& entry : state.entries) {
        if (!entry.done) {
            Advance(entry, step);
        }
    }
    state.updating = false;

    std::erase_if(state.entries, [](const Entry& entry) { return entry.done; });
    for (Entry& entry : state.started) {
        if (!entry.done) {
            state.entries.push_back(std::move(entry));
        }
    }
    state.started.clear();
}

void Tweens::Clear() {
    State& state = Shared();
    if (state.updating) {
        // Update is walking the list; mark everything and let it sweep.
        for (auto* list : {&state.entries, &state.started}) {
            for (Entry& entry : *list) {
                entry.done = true;
            }
        }
        return;
    }
    state.entries.clear();
    state.started.clear();
}

size_t Tweens::Count() {
    State& state = Shared();
    auto running = [](const Entry& entry) { return entry.Running(); };
    return static_cast<size_t>(std::count_if(state.entries.begin(), state.entries.end(), running) +
                               std::count_if(state.started.begin(), state.started.end(), running));
}

}  // namespace engine
