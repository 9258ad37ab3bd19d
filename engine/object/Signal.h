#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Listeners of one happening on an object (a button's click, a gate coming to rest). A copy keeps
// the listeners; listeners that capture Refs rather than raw pointers follow the copy when a
// hierarchy is instantiated.
class Signal {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    // False when no listener has that id.
    bool RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls the listeners in the order they were added. Changes made by a listener apply from
    // the next Invoke, so every listener registered at the start is called once.
    void Invoke();

    Signal() = default;
    // Each listener is copied (the Refs it captures follow an instantiated hierarchy).
    Signal(const Signal& other);
    Signal& operator=(const Signal& other);

private:
    // Shared, so a call can hold on to its listener without copying it: every frame's signals
    // (a gate, a button held) then allocate nothing.
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
