/*
 * Picks one existing folder and returns its path, or returns an empty string and fills `error`.
 * Find gathers the candidates with OfThisProgram and gives them to Choose, which reads neither the
 * environment nor the executable's place itself, so other Places can be passed in. On success
 * `error` is left as it was.
 */
#include "content/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/LogText.h"
#include "engine/platform/ExecutableFolder.h"

namespace fs = std::filesystem;

namespace {

// The error_code overload reports a missing or unreachable path as false instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

std::string DataFolder::Choose(const Places& places, std::string& error) {
    if (places.chosen) {
        const std::string& chosen = *places.chosen;
        const std::string shown = engine::LogText::Printable(chosen, 200);
        if (chosen.size() > kMaxChosenBytes) {
            error = "BUSGAME_DATA_DIR is longer than " + std::to_string(kMaxChosenBytes) +
                    " bytes: " + shown;
            return {};
        }
        if (!IsFolder(chosen)) {
            error = "BUSGAME_DATA_DIR names no folder: " + shown +
                    " (unset it to use the installed data)";
            return {};
        }
        return chosen;
    }
    std::string lookedIn;
    if (!places.executableFolder.empty()) {
        // From /opt/bin this makes /opt/share/busgame/data; the .. is folded as text, without
        // asking the disk.
        const fs::path installed =
            (fs::path(places.executableFolder) / kInstalledBesideExecutable).lexically_normal();
        if (IsFolder(installed)) {
            return installed.string();
        }
        lookedIn = engine::LogText::Printable(installed.string()) + " nor ";
    }
    if (IsFolder(places.buildFolder)) {
        return places.buildFolder;
    }
    error = "the game's data is not installed: there is no folder " + lookedIn +
            engine::LogText::Printable(places.buildFolder) + " (BUSGAME_DATA_DIR may name one)";
    return {};
}

DataFolder::Places DataFolder::OfThisProgram() {
    Places places;
    if (const char* chosen = std::getenv("BUSGAME_DATA_DIR");
        chosen != nullptr && *chosen != '\0') {
        places.chosen = chosen;
    }
    places.executableFolder = engine::ExecutableFolder::Path();
    // The macro of the build, not the environment variable of the same name read above.
    places.buildFolder = BUSGAME_DATA_DIR;
    return places;
}

std::string DataFolder::Find(std::string& error) {
    return Choose(OfThisProgram(), error);
}
