#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/NeverDestroyed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {
namespace {

// The enabled controls. Never destroyed: a control torn down late in the program's exit still
// finds its list.
struct Controls {
    std::vector<Button*> buttons;
    std::vector<HoldButton*> holds;
    uint64_t version = 0;
};
constinit NeverDestroyed<Controls> controls;

template <class T>
void Add(std::vector<T*>& list, T& control) {
    if (std::find(list.begin(), list.end(), &control) == list.end()) {
        list.push_back(&control);
        ++controls->version;
    }
}

template <class T>
void Remove(std::vector<T*>& list, T& control) {
    const auto it = std::find(list.begin(), list.end(), &control);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
        ++controls->version;
    }
}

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

// Where pointer `id` is this frame: the mouse, or the touch with that finger id.
glm::vec2 PointerPosition(int id) {
    if (id == UiSystem::kMousePointer) {
        return Input::mousePosition();
    }
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == id) {
            return t.position;
        }
    }
    return glm::vec2(0.0f);
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent() != nullptr; t = t->parent()) {
        ++depth;
    }
    return depth;
}

// UiTraversal's order inside one tree: a parent before its children, earlier siblings before
// later ones.
bool BeforeInTree(const Transform& a, const Transform& b) {
    const Transform* x = &a;
    const Transform* y = &b;
    int dx = Depth(x);
    int dy = Depth(y);
    const bool aDeeper = dx > dy;
    for (; dx > dy; --dx) {
        x = x->parent();
    }
    for (; dy > dx; --dy) {
        y = y->parent();
    }
    if (x == y) {
        return &a != &b && !aDeeper;  // the ancestor first
    }
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->GetSiblingIndex() < y->GetSiblingIndex();
}

// Whether control `a` is drawn below control `b`; both are on objects in the UI.
template <class T>
bool DrawsBelow(const T& a, const T& b) {
    const GameObject& objectA = a.gameObject();
    const GameObject& objectB = b.gameObject();
    if (&objectA == &objectB) {
        // Several on one object (rare): in the order they were added.
        for (const T* c : objectA.template GetComponents<T>()) {
            if (c == &a || c == &b) {
                return c == &a && &a != &b;
            }
        }
        return false;
    }
    const Canvas* canvasA = Canvas::RootCanvasOf(objectA);
    const Canvas* canvasB = Canvas::RootCanvasOf(objectB);
    if (canvasA != canvasB) {
        return canvasA != nullptr && canvasB != nullptr && Canvas::DrawsBelow(*canvasA, *canvasB);
    }
    return BeforeInTree(objectA.transform(), objectB.transform());
}

// What the lookups answer with: buttons that can be clicked, hold controls that are on.
bool Offered(const Button& button) {
    return button.IsInteractable() && UiSystem::IsInUi(button.gameObject());
}
bool Offered(const HoldButton& hold) {
    return hold.isActiveAndEnabled() && UiSystem::IsInUi(hold.gameObject());
}

// The top-most offered control on an object with this name. The draw order is worked out only
// when several have the name.
template <class T>
T* TopMostNamed(const std::vector<T*>& list, std::string_view name, const T* below = nullptr) {
    T* top = nullptr;
    for (T* c : list) {
        if (c->gameObject().name != name || !Offered(*c) ||
            (below != nullptr && !DrawsBelow(*c, *below))) {
            continue;
        }
        if (top == nullptr || DrawsBelow(*top, *c)) {
            top = c;
        }
    }
    return top;
}

template <class T>
void InDrawOrder(const std::vector<T*>& list, std::vector<T*>& result) {
    result.clear();
    for (T* c : list) {
        if (Offered(*c)) {
            result.push_back(c);
        }
    }
    std::sort(result.begin(), result.end(),
              [](const T* a, const T* b) { return DrawsBelow(*a, *b); });
}

// Where `object` is laid out below root canvas `root`, as UiTraversal places it.
ScreenRect PlaceBelow(const Canvas& root, const GameObject& object, glm::vec2& unit) {
    if (&object == &root.gameObject()) {
        unit = glm::vec2(root.scaleFactor());
        return root.screenRect();
    }
    ScreenRect rect = PlaceBelow(root, object.transform().parent()->gameObject(), unit);
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        rect = rt->Place(rect, unit, &unit);
    }
    return rect;
}

}  // namespace

UiSystem::~UiSystem() {
    Reset();
}

void UiSystem::Register(Button& button) {
    Add(controls->buttons, button);
}

void UiSystem::Unregister(Button& button) {
    Remove(controls->buttons, button);
}

void UiSystem::Register(HoldButton& hold) {
    Add(controls->holds, hold);
}

void UiSystem::Unregister(HoldButton& hold) {
    Remove(controls->holds, hold);
}

const std::vector<Button*>& UiSystem::EnabledButtons() {
    return controls->buttons;
}

const std::vector<HoldButton*>& UiSystem::EnabledHoldButtons() {
    return controls->holds;
}

uint64_t UiSystem::ControlsVersion() {
    return controls->version;
}

bool UiSystem::IsInUi(const GameObject& object) {
    return object.activeInHierarchy() && Canvas::RootCanvasOf(object) != nullptr;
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
    InteractableButtons(result);
    return result;
}

void UiSystem::InteractableButtons(std::vector<Button*>& buttons) {
    InDrawOrder(controls->buttons, buttons);
}

Button* UiSystem::FindButton(std::string_view objectName) {
    return TopMostNamed(controls->buttons, objectName);
}

Button* UiSystem::FindReachableButton(std::string_view objectName) {
    // From the top-most button of this name down, the first that a press at its middle reaches.
    for (Button* named = TopMostNamed(controls->buttons, objectName); named != nullptr;
         named = TopMostNamed(controls->buttons, objectName, named)) {
        glm::vec2 unit(1.0f);
        const glm::vec2 middle =
            PlaceBelow(*Canvas::RootCanvasOf(named->gameObject()), named->gameObject(), unit)
                .center();
        Button* button = nullptr;
        HoldButton* hold = nullptr;
        FindControl(HitTest(middle), button, hold);
        if (button == named) {
            return button;
        }
    }
    return nullptr;
}

std::vector<HoldButton*> UiSystem::HoldButtons() {
    std::vector<HoldButton*> result;
    HoldButtons(result);
    return result;
}

void UiSystem::HoldButtons(std::vector<HoldButton*>& holds) {
    InDrawOrder(controls->holds, holds);
}

HoldButton* UiSystem::FindHoldButton(std::string_view objectName) {
    return TopMostNamed(controls->holds, objectName);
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
    std::vector<Ref<HoldButton>>& now = nowHeld_;
    now.clear();
    for (const Pointer& p : pointers_) {
        HoldButton* h = p.hold.Get();
        if (h != nullptr && h->interactable && h->isActiveAndEnabled() &&
            std::find(now.begin(), now.end(), h) == now.end()) {
            now.emplace_back(h);
            h->SetPointerPosition(PointerPosition(p.id));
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
    std::swap(held_, now);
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
    nowHeld_.clear();
    pointers_.clear();
}

}  // namespace engine
