// The script reader (--script): any bytes, one command per line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "app/play/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<Script> script = Script::Parse(std::string(FuzzHarness::Text(data, size)), error);
    if (!script) {
        FuzzHarness::Require(error.rfind("line ", 0) == 0, "a refused script names its line");
        return 0;
    }
    using Kind = Script::Command::Kind;
    // Each check covers every kind of command, so even fields a kind does not use must hold valid
    // values.
    for (const Script::Command& c : script->commands) {
        // Infinity would pass the sign test alone, hence the separate finiteness test.
        FuzzHarness::Require(std::isfinite(c.seconds) && c.seconds >= 0,
                             "times are finite and not negative");
        FuzzHarness::Require(c.frames >= 0, "frame counts are not negative");
        FuzzHarness::Require(std::isfinite(c.degrees) && std::abs(c.degrees) <= Script::kMaxDegrees,
                             "turns are finite and within their range");
        // Listed by exclusion: a kind added later must carry a name unless it is added here.
        bool named = c.kind != Kind::Tap && c.kind != Kind::Buttons && c.kind != Kind::Wait &&
                     c.kind != Kind::Frames;
        FuzzHarness::Require(!named || !c.name.empty(), "commands that name something name it");
        FuzzHarness::Require(c.line >= 1, "every command knows its line");
    }
    return 0;
}
