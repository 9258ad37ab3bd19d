/*
 * Turns a text script into a list of commands, one for each line that is not blank. Load reads a
 * whole file and hands its text to Parse, which strips comments, splits each line into words and
 * lets the first word choose how the rest are checked. The first bad line ends the parse: no
 * commands come back, and the error names that line.
 */
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/Key.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The whole word must be a finite number of zero or more: "1.5" gives 1.5, while "1.5s" stops
// strtod at the s and is refused. The errno is cleared first because strtod sets it on a range
// error but does not reset it on success.
std::optional<double> Seconds(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Same checks as Seconds for a whole number, always in base ten, so "010" is 10 and "2.5" is
// refused.
std::optional<long> Count(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno != 0 || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
    using Kind = Command::Kind;
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // A comment may start anywhere in the line, even inside a word, so no name or value can
        // hold a '#'.
        if (size_t hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::vector<std::string> w = Words(raw);
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        // The verb is w[0], so n arguments make n + 1 words.
        auto arguments = [&](size_t n) { return w.size() == n + 1; };
        // Tap is only a placeholder: the branches below set the kind or fail.
        Command c{Kind::Tap, lineNumber, {}, {}, 0, 0};
        const std::string& verb = w[0];
        if (verb == "click" || verb == "hold" || verb == "release") {
            if (!arguments(1)) {
                return fail(verb + " needs one name");
            }
            c.kind = verb == "click" ? Kind::Click : verb == "hold" ? Kind::Hold : Kind::Release;
            c.name = w[1];
        } else if (verb == "tap" || verb == "buttons") {
            if (!arguments(0)) {
                return fail(verb + " takes no arguments");
            }
            c.kind = verb == "tap" ? Kind::Tap : Kind::Buttons;
        } else if (verb == "key" || verb == "holdkey" || verb == "releasekey") {
            // The key is parsed only to refuse a bad name early; the command keeps the name
            // itself.
            if (!arguments(1) || !engine::ParseKey(w[1])) {
                return fail(verb + " needs a key name, for example " + verb + " escape");
            }
            c.kind = verb == "key"       ? Kind::Key
                     : verb == "holdkey" ? Kind::HoldKey
                                         : Kind::ReleaseKey;
            c.name = w[1];
        } else if (verb == "wait") {
            // The argument count is tested first, so w[1] is read only when it exists.
            auto seconds = arguments(1) ? Seconds(w[1]) : std::nullopt;
            if (!seconds) {
                return fail("wait needs a number of seconds");
            }
            c.kind = Kind::Wait;
            c.seconds = *seconds;
        } else if (verb == "frames") {
            auto frames = arguments(1) ? Count(w[1]) : std::nullopt;
            if (!frames) {
                return fail("frames needs a whole number");
            }
            c.kind = Kind::Frames;
            c.frames = *frames;
        } else if (verb == "expect") {
            if (!arguments(2)) {
                return fail("expect needs a state key and a value");
            }
            c.kind = Kind::Expect;
            c.name = w[1];
            c.value = w[2];
        } else if (verb == "until") {
            auto seconds = arguments(3) ? Seconds(w[3]) : std::nullopt;
            if (!seconds) {
                return fail("until needs a state key, a value and a number of seconds");
            }
            c.kind = Kind::Until;
            c.name = w[1];
            c.value = w[2];
            c.seconds = *seconds;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        script.commands.push_back(c);
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}
