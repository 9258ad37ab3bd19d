#include "core/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Quorvane::Events {

EventSystem& EventSystem::Instance() {
    // Leaked on purpose: listeners in other long-lived objects may still unsubscribe at exit.
    static EventSystem* const instance = new EventSystem();
    return *instance;
}

void EventSystem::Free(HandlerList* list) {
    delete list;
}

void EventSystem::Add(EventTypeId type, const UntypedEventDelegate& handler) {
    if (type >= delegates_.size()) {
        delegates_.resize(type + 1, nullptr);
    }
    if (delegates_[type] == nullptr) {
        auto list = std::make_unique<HandlerList>();
        list->handlers.push_back(handler);
        delegates_[type] = list.release();
        return;
    }
    if (std::ranges::find(delegates_[type]->handlers, handler) !=
        delegates_[type]->handlers.end()) {
        return;
    }
    Writable(type).handlers.push_back(handler);
}

void EventSystem::Remove(EventTypeId type, const UntypedEventDelegate& handler) {
    if (type >= delegates_.size() || delegates_[type] == nullptr) {
        return;
    }
    HandlerList* list = delegates_[type];
    if (std::ranges::find(list->handlers, handler) == list->handlers.end()) {
        return;
    }
    if (list->handlers.size() == 1) {
        // A class keeps an entry only while something listens to it.
        delegates_[type] = nullptr;
        Drop(list);
        return;
    }
    std::vector<UntypedEventDelegate>& handlers = Writable(type).handlers;
    handlers.erase(std::ranges::find(handlers, handler));
}

void EventSystem::RemoveAll(const void* owner) {
    const auto owned = [owner](const UntypedEventDelegate& handler) {
        return handler.BelongsTo(owner);
    };
    for (EventTypeId type = 0; type < delegates_.size(); ++type) {
        HandlerList* list = delegates_[type];
        if (list == nullptr || std::ranges::none_of(list->handlers, owned)) {
            continue;
        }
        if (std::ranges::all_of(list->handlers, owned)) {
            delegates_[type] = nullptr;
            Drop(list);
            continue;
        }
        std::erase_if(Writable(type).handlers, owned);
    }
}

EventSystem::HandlerList& EventSystem::Writable(EventTypeId type) {
    HandlerList* list = delegates_[type];
    if (list->dispatches > 0) {
        auto copy = std::make_unique<HandlerList>();
        copy->handlers.reserve(list->handlers.size() + 1);
        copy->handlers = list->handlers;
        delegates_[type] = copy.release();
        Drop(list);
    }
    return *delegates_[type];
}

void EventSystem::Drop(HandlerList* list) {
    if (list->dispatches > 0) {
        list->dropped = true;
    } else {
        delete list;
    }
}

}  // namespace Quorvane::Events
