/*
 * Opens an SDL window with an OpenGL 3.3 core context and feeds its events to the application.
 * Open does all the setup and hands back either a finished window or null with a reason. After
 * that the owner calls PollEvents to drain the queue and SwapBuffers to show what was drawn.
 * Focus, pause and quit go to engine::Application as static state, not to the window.
 */
#include "app/gl/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/net/Application.h"

// A variable set to an empty string counts as not set. SDL_VIDEODRIVER is enough alone, since a
// driver named there may need no display.
bool Window::NoDisplayConfigured() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}

// Both out pointers are written through, so neither may be null. noDisplay comes back true when no
// display is configured or SDL's video fails to start; a failure to make the window or the context
// leaves it false.
std::unique_ptr<Window> Window::Open(const Options& options, std::string* error, bool* noDisplay) {
    *noDisplay = false;
    if (NoDisplayConfigured()) {
        *noDisplay = true;
        *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // With SDL_MAIN_HANDLED defined SDL does not wrap main, so it has to be told that startup is
    // done before it is initialized.
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *noDisplay = true;
        *error = SDL_GetError();
        return nullptr;
    }
    // Made only once the video subsystem is up, because the destructor shuts that down; from here
    // each early return cleans up through it.
    std::unique_ptr<Window> window(new Window());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (window->window_ == nullptr) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->fullscreen_ = options.fullscreen;
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, static_cast<SDL_GLContext>(window->context_));
    // Vsync where the driver offers it; the loop copes either way.
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        // Minus one asks for adaptive vsync, which swaps a late frame at once; where that is
        // refused, plain vsync is tried and its result ignored.
        SDL_GL_SetSwapInterval(1);
    }
    engine::Application::SetFocused(true);
    engine::Application::SetPaused(false);
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last. Either may
    // still be null if Open gave up halfway.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which on a high-density screen can be more than windowSize() reports; the viewport
// needs this one.
glm::ivec2 Window::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

glm::ivec2 Window::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

void Window::SetFullscreen(bool value) {
    // On failure fullscreen_ keeps its old value, so the next toggle tries the same change again.
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = value;
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
        // The listener sees every event, also those handled above, and by then the focus and pause
        // state is already up to date.
        if (eventListener) {
            eventListener(event);
        }
    }
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            engine::Application::Quit();
            break;
        case SDL_KEYDOWN:
            // Alt+Enter toggles fullscreen. Key repeats are skipped, or holding the keys would
            // flip the window back and forth.
            if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0 &&
                event.key.repeat == 0) {
                SetFullscreen(!fullscreen_);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine::Application::SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine::Application::SetFocused(false);
                    break;
                // Only a window that cannot be seen pauses the application; losing focus alone
                // does not.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    engine::Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    engine::Application::SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}
