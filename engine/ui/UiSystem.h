#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/object/Ref.h"

namespace engine {

class Button;
class GameObject;
class HoldButton;

// Sends pointer and touch presses to the UI at the start of every frame (register it after
// InputSystem). Presses go to the top-most raycast-target graphic of an active object under an
// active canvas: canvases by sortOrder, and inside one, children above their parent and later
// siblings above earlier ones. The press then belongs to the nearest Button or HoldButton on
// that object or above it:
//  - a Button is clicked when the same pointer is released over it again;
//  - a HoldButton stays pressed until that pointer is released, wherever it has moved, so
//    several fingers can hold several controls at once.
// The mouse's left button is one pointer; every touch is another.
//
// The lookups by name go through the enabled controls (each Button and HoldButton joins the list
// in OnEnable and leaves it in OnDisable), not through the trees: scripted players ask every
// frame.
class UiSystem final : public EngineSystem {
public:
    UiSystem() = default;
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void BeginFrame() override;
    // Forgets every pointer and lets go of the controls they hold.
    void Reset();

    // The object of the top-most raycast target at this screen point, or nullptr.
    static GameObject* HitTest(glm::vec2 screenPoint);
    // Active, interactable buttons in draw order (bottom first), for scripted sessions.
    static std::vector<Button*> InteractableButtons();
    // The same into `buttons` (cleared first), allocating nothing once it has grown.
    static void InteractableButtons(std::vector<Button*>& buttons);
    // The top-most active, interactable button on an object with this name, or nullptr.
    static Button* FindButton(std::string_view objectName);
    // The top-most button on an object with this name that a press at the middle of its
    // rectangle would reach (nothing drawn over it takes the press: no shade, no overlay, no
    // other screen on top), or nullptr. Shortcut keys press buttons only through this.
    static Button* FindReachableButton(std::string_view objectName);
    // Active hold controls in draw order.
    static std::vector<HoldButton*> HoldButtons();
    static void HoldButtons(std::vector<HoldButton*>& holds);
    // The top-most active hold control on an object with this name, or nullptr.
    static HoldButton* FindHoldButton(std::string_view objectName);

    // Every enabled button and hold control on an active object, in no order, on a canvas or not.
    // For callers that hold on to what they looked up: see ControlsVersion.
    static const std::vector<Button*>& EnabledButtons();
    static const std::vector<HoldButton*>& EnabledHoldButtons();
    // Changes whenever a button or hold control is enabled or disabled, which showing or hiding
    // its object (a panel switch), loading a scene and destroying it all do. While it stays the
    // same, so do EnabledButtons and EnabledHoldButtons.
    static uint64_t ControlsVersion();
    // Whether `object` is active under an active root canvas, so it is drawn and may take presses.
    static bool IsInUi(const GameObject& object);

    static constexpr int kMousePointer = -1;

private:
    friend class Button;
    friend class HoldButton;

    struct Pointer {
        int id;
        Ref<Button> button;
        Ref<HoldButton> hold;
    };

    void Down(int id, glm::vec2 position);
    void Up(int id, glm::vec2 position, bool canceled);
    void HandleMouse();
    void DropVanishedPointers();
    void UpdateHeld();

    static void Register(Button& button);
    static void Unregister(Button& button);
    static void Register(HoldButton& hold);
    static void Unregister(HoldButton& hold);

    std::vector<Pointer> pointers_;
    std::vector<Ref<HoldButton>> held_;
    std::vector<Ref<HoldButton>> nowHeld_;  // kept between frames, so UpdateHeld allocates nothing
};

}  // namespace engine
