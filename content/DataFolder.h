#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The folder the game's authored data (the JSON files of content/data) is read from. The first
// of these that applies: BUSGAME_DATA_DIR when it is set, the data installed beside the program
// (<prefix>/bin/busgame reads <prefix>/share/busgame/data), this build's source folder.
class DataFolder {
public:
    // Where to look; OfThisProgram fills it from the environment, the executable and the build.
    struct Places {
        // BUSGAME_DATA_DIR; nothing when it is unset or empty.
        std::optional<std::string> chosen;
        // The running executable's folder; empty when unknown.
        std::string executableFolder;
        // The data folder of the source tree this program was built from.
        std::string buildFolder;
    };

    // The installed data relative to the executable's folder.
    static constexpr const char* kInstalledBesideExecutable = "../share/busgame/data";
    // A longer BUSGAME_DATA_DIR is refused rather than handed to the file system.
    static constexpr size_t kMaxChosenBytes = 4096;

    // The folder to read, or empty with `error` saying why: a chosen folder that does not exist
    // is an error, never passed over for another.
    static std::string Choose(const Places& places, std::string& error);
    static Places OfThisProgram();
    // Choose(OfThisProgram()).
    static std::string Find(std::string& error);
};
