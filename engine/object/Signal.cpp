#include "engine/object/Signal.h"

#include <algorithm>

namespace engine {

int Signal::AddListener(Listener listener) {
    if (!listener) {
        return 0;
    }
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

bool Signal::RemoveListener(int id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
}

void Signal::Invoke() {
    // A snapshot: a listener may add, remove or even destroy the owner of this event.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        listener();
    }
}

}  // namespace engine
