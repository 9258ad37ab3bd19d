#include "engine/object/RoutineRunner.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

void RoutineRunner::Start(Component& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy()) {
        return;  // an inactive object runs no routines
    }
    routine.Resume();
    if (!routine.Done()) {
        routines_.push_back(Entry{owner.Id(), owner.gameObject().Id(), std::move(routine)});
    }
}

void RoutineRunner::StopOwner(ObjectId owner) {
    for (Entry& e : routines_) {
        if (e.owner == owner) {
            e.stopped = true;
            e.routine = Routine();
        }
    }
}

void RoutineRunner::StopObject(ObjectId gameObject) {
    for (Entry& e : routines_) {
        if (e.gameObject == gameObject) {
            e.stopped = true;
            e.routine = Routine();
        }
    }
}

void RoutineRunner::Update() {
    // Routines started while this runs are resumed from the next frame on.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        auto* owner = static_cast<Component*>(Object::Resolve(routines_[i].owner));
        if (owner == nullptr || !owner->gameObject().activeInHierarchy()) {
            routines_[i].routine = Routine();
            continue;
        }
        if (routines_[i].routine.Ready()) {
            // Move it out: resuming may start routines and reallocate the list.
            Routine running = std::move(routines_[i].routine);
            running.Resume();
            if (!routines_[i].stopped) {
                routines_[i].routine = std::move(running);
            }
        }
    }
    std::erase_if(routines_, [](const Entry& e) { return e.routine.Done(); });
}

}  // namespace engine

namespace engine {

size_t RoutineRunner::Count() {
    size_t n = 0;
    for (const Entry& e : routines_) {
        n += e.routine.Done() ? 0 : 1;
    }
    return n;
}

}  // namespace engine
