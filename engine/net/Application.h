#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The running program as the game sees it: focus, pause (minimised), quitting and opening links.
// The platform layer reports focus and pause; listeners hear about every change.
class Application {
public:
    using Listener = std::function<void(bool)>;

    static bool isFocused() { return focused_; }
    // True while the window is minimised or hidden.
    static bool isPaused() { return paused_; }

    // Called with the new value whenever pause changes; returns a token for removal.
    static int AddPauseListener(Listener listener);
    static void RemovePauseListener(int token);
    // Called with the new value whenever focus changes.
    static int AddFocusListener(Listener listener);
    static void RemoveFocusListener(int token);

    // Reported by the platform layer.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);

    // Asks the main loop to stop after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool isQuitRequested() { return quitRequested_; }

    // Opens an http or https address with the desktop's opener; anything else is refused with a
    // warning. Returns whether the opener was started.
    static bool OpenURL(std::string_view url);
    static bool IsWebUrl(std::string_view url);
    // The program OpenURL starts ("xdg-open"); found on PATH.
    static void SetUrlOpener(std::string program) { opener_ = std::move(program); }

    // Focused, not paused, no listeners, no quit request (tests, start-up).
    static void Reset();

private:
    static void Notify(std::vector<std::pair<int, Listener>>& listeners, bool value);

    static inline bool focused_ = true;
    static inline bool paused_ = false;
    static inline bool quitRequested_ = false;
    static inline std::string opener_ = "xdg-open";
    static inline std::vector<std::pair<int, Listener>> pauseListeners_;
    static inline std::vector<std::pair<int, Listener>> focusListeners_;
    static inline int nextToken_ = 1;
};

}  // namespace engine
