#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/play/TimeLimits.h"

// A scripted session: one command per line, '#' starts a comment.
//   click NAME | tap | key KEY | holdkey KEY | releasekey KEY | hold NAME | release NAME
//   turn NAME DEGREES (holds a dial turned, clockwise positive, until release NAME)
//   wait SECONDS | frames N
//   expect KEY VALUE | until KEY VALUE SECONDS | buttons
//   window focuslost | window focusgained | window minimised | window restored
class Script {
public:
    struct Command {
        enum class Kind {
            Click,
            Tap,
            Key,
            HoldKey,
            ReleaseKey,
            Hold,
            Release,
            Turn,
            Wait,
            Frames,
            Expect,
            Until,
            Buttons,
            Window
        };
        Kind kind;
        int line = 0;
        // Button, control or state key, the key of `key` and `holdkey`, or the window's event.
        std::string name;
        std::string value;  // expected state value
        double seconds = 0;
        long frames = 0;
        double degrees = 0;  // of `turn`
    };

    static constexpr double kMaxSeconds = TimeLimits::kMaxSeconds;
    static constexpr long kMaxFrames = TimeLimits::kMaxFrames;
    // A turn beyond this either way is refused (a dial stops well before it).
    static constexpr double kMaxDegrees = 360.0;
    // A script file larger than this is refused.
    static constexpr size_t kMaxBytes = 4u * 1024u * 1024u;

    // Parses the whole text; on the first bad line returns nothing and sets `error` to
    // "line N: what is wrong".
    static std::optional<Script> Parse(const std::string& text, std::string& error);
    // Reads a regular file of at most kMaxBytes and parses it; `error` says what is wrong.
    static std::optional<Script> Load(const std::string& path, std::string& error);

    // What `window` reports as the desktop would: the words it takes.
    static const std::vector<std::string>& WindowEvents();

    std::vector<Command> commands;
};
