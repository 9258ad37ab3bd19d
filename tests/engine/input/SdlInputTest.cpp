#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

SDL_Event AxisEvent(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

InputFrame Poll(SdlInput& input) {
    InputFrame frame;
    input.Poll(frame);
    return frame;
}

}  // namespace

TEST(SdlInput, KeysMapByScancodeAndIgnoreRepeats) {
    SdlInput input(800, 600);
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
    InputFrame f = Poll(input);
    EXPECT_TRUE(f.keysDown[static_cast<size_t>(Key::W)]);
    EXPECT_TRUE(f.keys[static_cast<size_t>(Key::Escape)]);  // the back key
    EXPECT_TRUE(f.keys[static_cast<size_t>(Key::Enter)]);
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // auto-repeat after release
    f = Poll(input);
    EXPECT_FALSE(f.keys[static_cast<size_t>(Key::W)]);
    EXPECT_FALSE(f.keysDown[static_cast<size_t>(Key::W)]);
    EXPECT_TRUE(f.keysUp[static_cast<size_t>(Key::W)]);
}

TEST(SdlInput, MouseIsFlippedToBottomLeftAndTouchCopiesAreIgnored) {
    SdlInput input(800, 600);
    input.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0));
    InputFrame f = Poll(input);
    EXPECT_EQ(f.mousePosition, glm::vec2(10, 599));
    EXPECT_TRUE(f.mouseButtonsDown[1]);
    input.HandleEvent(
        MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300, SDL_TOUCH_MOUSEID));
    f = Poll(input);
    EXPECT_FALSE(f.mouseButtons[0]);
    EXPECT_EQ(f.mousePosition, glm::vec2(10, 599));
}

TEST(SdlInput, FingersGetSmallIdsAndPixelPositions) {
    SdlInput input(801, 601);
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 987654321, 0.5f, 0.0f));
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    InputFrame f = Poll(input);
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[0].position, glm::vec2(400, 600));
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].position, glm::vec2(0, 0));
    input.HandleEvent(FingerEvent(SDL_FINGERUP, 987654321, 0.5f, 0.0f));
    f = Poll(input);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    Poll(input);
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    f = Poll(input);
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[1].fingerId, 0);  // the freed id is used again
}

TEST(SdlInput, LosingFocusLetsGoOfEverything) {
    SdlInput input(800, 600);
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Poll(input);
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
    const InputFrame f = Poll(input);
    EXPECT_FALSE(f.keys[static_cast<size_t>(Key::Up)]);
    EXPECT_TRUE(f.keysUp[static_cast<size_t>(Key::Up)]);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(f.screenWidth, 1024);
    EXPECT_EQ(f.screenHeight, 768);
}

TEST(SdlInput, ControllerAxesAreUpPositiveWithADeadZone) {
    SdlInput input(800, 600);
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 1000));
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(button);
    EXPECT_FLOAT_EQ(input.GetAxis("lefty"), 1.0f);
    EXPECT_EQ(input.GetAxis("leftx"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("righttrigger"), 1.0f);
    EXPECT_EQ(input.GetAxis("nonsense"), 0.0f);
    EXPECT_TRUE(input.GetButton("a"));
    EXPECT_FALSE(input.GetButton("b"));
    const InputFrame f = Poll(input);
    EXPECT_FLOAT_EQ(f.axes[static_cast<size_t>(ControllerAxis::LeftY)], 1.0f);
    EXPECT_TRUE(f.buttonsDown[static_cast<size_t>(ControllerButton::A)]);
}
