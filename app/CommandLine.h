#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The program's flags. Parse fills `options`.
class CommandLine {
public:
    struct Options {
        bool headless = false;
        // With --headless: open the sound device anyway and keep frames at the wall clock's
        // pace, so what is heard lines up with the game (recording the audio in tests).
        bool audio = false;
        std::optional<long> frames;
        std::optional<double> seconds;
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string screenshot;
        std::string save;  // the save file; empty for the default place
        std::optional<uint32_t> seed;
        std::string script;
        bool printState = false;
        bool dumpSave = false;
        // Write every sound to this folder as WAV files and exit.
        std::string renderSounds;
        bool autopilot = false;
        bool trafficTest = false;
        // Multiplies every traffic group's minimum and maximum number (for measurement).
        int trafficScale = 1;
        // "low", "medium" or "high": draws at this quality whatever the settings say. Checked by
        // Parse; empty follows the settings.
        std::string quality;
        // "none", "snow", "rain" or "wind": every level in this weather. Checked by Parse; empty
        // keeps each level's own.
        std::string weather;
        // At the end of a headless run, print percentiles of the frame's and the traffic's time.
        bool frameStats = false;
        // Drive levels with the autopilot and print one JSON line of frame costs at the end:
        // headless with --headless, else drawn in a window.
        bool bench = false;
        // The local date and time the game starts at ("2027-01-01T10:00:00"); the real clock
        // when empty. Checked by Parse.
        std::string now;
        // Show the advertising test panel on the main menu.
        bool adTester = false;
        // The promotion server's address; overrides the settings file's. Checked by Parse.
        std::string promotionServer;
    };

    // Returns an exit code when the program should stop at once: 0 after --help or --version, 2
    // after a usage error (the message has been printed); nothing when it should run.
    std::optional<int> Parse(int argc, const char* const* argv);

    Options options;
};
