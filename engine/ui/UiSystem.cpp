#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {
namespace {

template <class F>
void VisitUi(F visit) {
    UiTraversal::Visit(
        [&](GameObject& object, const ScreenRect& rect, glm::vec2) { visit(object, rect); });
}

// The control a press on `object` belongs to: the nearest enabled Button or HoldButton on the
// object or above it.
void FindControl(GameObject* object, Button*& button, HoldButton*& hold) {
    button = nullptr;
    hold = nullptr;
    for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        GameObject& o = t->gameObject();
        Button* b = o.GetComponent<Button>();
        HoldButton* h = o.GetComponent<HoldButton>();
        if (b != nullptr && b->isActiveAndEnabled()) {
            button = b;
            return;
        }
        if (h != nullptr && h->isActiveAndEnabled()) {
            hold = h;
            return;
        }
    }
}

}  // namespace

UiSystem::~UiSystem() {
    Reset();
}

GameObject* UiSystem::HitTest(glm::vec2 screenPoint) {
    GameObject* top = nullptr;
    VisitUi([&](GameObject& object, const ScreenRect& rect) {
        if (!rect.Contains(screenPoint)) {
            return;
        }
        for (const Graphic* g : object.GetComponents<Graphic>()) {
            if (g->raycastTarget && g->isActiveAndEnabled()) {
                top = &object;  // drawn later, so on top of anything found so far
                return;
            }
        }
    });
    return top;
}

std::vector<Button*> UiSystem::InteractableButtons() {
    std::vector<Button*> result;
    VisitUi([&](GameObject& object, const ScreenRect&) {
        for (Button* b : object.GetComponents<Button>()) {
            if (b->IsInteractable()) {
                result.push_back(b);
            }
        }
    });
    return result;
}

Button* UiSystem::FindButton(std::string_view objectName) {
    const auto buttons = InteractableButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->gameObject().name == objectName) {
            return *it;
        }
    }
    return nullptr;
}

Button* UiSystem::FindReachableButton(std::string_view objectName) {
    std::vector<std::pair<Button*, glm::vec2>> named;
    VisitUi([&](GameObject& object, const ScreenRect& rect) {
        if (object.name != objectName) {
            return;
        }
        for (Button* b : object.GetComponents<Button>()) {
            if (b->IsInteractable()) {
                named.emplace_back(b, rect.center());
            }
        }
    });
    for (auto it = named.rbegin(); it != named.rend(); ++it) {
        Button* button = nullptr;
        HoldButton* hold = nullptr;
        FindControl(HitTest(it->second), button, hold);
        if (button == it->first) {
            return button;
        }
    }
    return nullptr;
}

std::vector<HoldButton*> UiSystem::HoldButtons() {
    std::vector<HoldButton*> result;
    VisitUi([&](GameObject& object, const ScreenRect&) {
        for (HoldButton* h : object.GetComponents<HoldButton>()) {
            if (h->isActiveAndEnabled()) {
                result.push_back(h);
            }
        }
    });
    return result;
}

HoldButton* UiSystem::FindHoldButton(std::string_view objectName) {
    const auto holds = HoldButtons();
    for (auto it = holds.rbegin(); it != holds.rend(); ++it) {
        if ((*it)->gameObject().name == objectName) {
            return *it;
        }
    }
    return nullptr;
}

void UiSystem::Down(int id, glm::vec2 position) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    Button* button = nullptr;
    HoldButton* hold = nullptr;
    FindControl(HitTest(position), button, hold);
    pointers_.push_back(Pointer{id, button, hold});
}

void UiSystem::Up(int id, glm::vec2 position, bool canceled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) {
        return;
    }
    Ref<Button> pressedButton = it->button;
    pointers_.erase(it);
    if (canceled || !pressedButton) {
        return;
    }
    Button* button = nullptr;
    HoldButton* hold = nullptr;
    FindControl(HitTest(position), button, hold);
    if (button == pressedButton.Get()) {
        button->Click();
    }
}

void UiSystem::HandleMouse() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const glm::vec2 at = Input::mousePosition();
    if (down && up && Input::GetMouseButton(0)) {
        Up(kMousePointer, at, false);  // released, then pressed again
        Down(kMousePointer, at);
        return;
    }
    if (down) {
        Down(kMousePointer, at);
    }
    if (up) {
        Up(kMousePointer, at, false);
    }
}

void UiSystem::DropVanishedPointers() {
    std::erase_if(pointers_, [](const Pointer& p) {
        if (p.id == kMousePointer) {
            return !Input::GetMouseButton(0);
        }
        const auto& touches = Input::touches();
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == p.id && t.phase != TouchPhase::Ended &&
                   t.phase != TouchPhase::Canceled;
        });
    });
}

void UiSystem::UpdateHeld() {
    std::vector<Ref<HoldButton>> now;
    for (const Pointer& p : pointers_) {
        HoldButton* h = p.hold.Get();
        if (h != nullptr && h->interactable && h->isActiveAndEnabled() &&
            std::find(now.begin(), now.end(), h) == now.end()) {
            now.emplace_back(h);
        }
    }
    for (const Ref<HoldButton>& h : held_) {
        if (h && std::find(now.begin(), now.end(), h) == now.end()) {
            h->SetPointerHeld(false);
        }
    }
    for (const Ref<HoldButton>& h : now) {
        h->SetPointerHeld(true);
    }
    held_ = std::move(now);
}

void UiSystem::BeginFrame() {
    HandleMouse();
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Up(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                Up(t.fingerId, t.position, true);
                break;
            default:
                break;
        }
    }
    DropVanishedPointers();
    UpdateHeld();
}

void UiSystem::Reset() {
    for (const Ref<HoldButton>& h : held_) {
        if (h) {
            h->SetPointerHeld(false);
        }
    }
    held_.clear();
    pointers_.clear();
}

}  // namespace engine
