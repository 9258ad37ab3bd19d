#include "engine/object/Signal.h"

#include <algorithm>

#include "engine/object/ListTail.h"

namespace engine {

Signal::Signal(const Signal& other) : nextId_(other.nextId_) {
    listeners_.reserve(other.listeners_.size());
    for (const auto& [id, listener] : other.listeners_) {
        listeners_.emplace_back(id, std::make_shared<const Listener>(*listener));
    }
}

Signal& Signal::operator=(const Signal& other) {
    if (this != &other) {
        Signal copy(other);
        listeners_ = std::move(copy.listeners_);
        nextId_ = copy.nextId_;
    }
    return *this;
}

int Signal::AddListener(Listener listener) {
    if (!listener) {
        return 0;
    }
    const int id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
}

bool Signal::RemoveListener(int id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
}

void Signal::Invoke() {
    // A snapshot: a listener may add, remove or even destroy the owner of this event. It goes on
    // top of one list shared with the signals the listeners raise, so it allocates nothing once
    // the list has grown.
    static std::vector<std::shared_ptr<const Listener>> snapshots;
    const ListTail tail(snapshots);
    const size_t begin = tail.begin();
    for (const auto& [id, listener] : listeners_) {
        snapshots.push_back(listener);
    }
    const size_t end = snapshots.size();
    // By index and held: a nested signal may grow the list and move it.
    for (size_t i = begin; i < end; ++i) {
        const std::shared_ptr<const Listener> listener = snapshots[i];
        (*listener)();
    }
}

}  // namespace engine
