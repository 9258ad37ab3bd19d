#include "engine/net/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int Application::AddPauseListener(Listener listener) {
    pauseListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void Application::RemovePauseListener(int token) {
    std::erase_if(pauseListeners_, [token](const auto& e) { return e.first == token; });
}

int Application::AddFocusListener(Listener listener) {
    focusListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void Application::RemoveFocusListener(int token) {
    std::erase_if(focusListeners_, [token](const auto& e) { return e.first == token; });
}

void Application::Notify(std::vector<std::pair<int, Listener>>& listeners, bool value) {
    // A listener may remove itself or others; work on a copy.
    const auto snapshot = listeners;
    for (const auto& [token, listener] : snapshot) {
        if (listener) {
            listener(value);
        }
    }
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused) {
        return;
    }
    focused_ = focused;
    Notify(focusListeners_, focused);
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    Notify(pauseListeners_, paused);
}

bool Application::IsWebUrl(std::string_view url) {
    size_t hostStart;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (url.size() <= hostStart || url[hostStart] == '/' || url.size() > 4096) {
        return false;
    }
    // No blanks or control characters: the opener gets exactly one well-formed argument.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Warning("Application: refused to open '" + std::string(url) +
                     "': only http and https addresses are opened");
        return false;
    }
    std::string program = opener_;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Warning("Application: cannot start '" + program + "' to open " + argument);
        return false;
    }
    // Reap the opener when it exits so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Application::Reset() {
    focused_ = true;
    paused_ = false;
    quitRequested_ = false;
    opener_ = "xdg-open";
    pauseListeners_.clear();
    focusListeners_.clear();
}

}  // namespace engine
