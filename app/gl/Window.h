#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

// The SDL window with its OpenGL 3.3 core context. Window events (close, focus, minimise,
// Alt+Enter) are handled here and reported to engine::Application; every event is also passed to
// `eventListener` for input handling.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "City Bus";
    };

    // Starts SDL's video, opens the window and makes its context current. On failure returns
    // nullptr and sets `error`; `noDisplay` tells whether the cause is that there is no display.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error,
                                        bool* noDisplay);
    // True when no X or Wayland display is named and no SDL video driver is forced.
    static bool NoDisplayConfigured();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in pixels of what the context draws into (larger than the window on hi-DPI screens).
    glm::ivec2 drawableSize() const;
    // In window coordinates, the ones input and the UI layout use.
    glm::ivec2 windowSize() const;
    bool isFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool value);

    // Handles every pending event.
    void PollEvents();
    void SwapBuffers();

    std::function<void(const SDL_Event&)> eventListener;

private:
    Window() = default;
    void HandleEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};
