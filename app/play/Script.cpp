#include "app/play/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/input/Key.h"
#include "engine/log/LogText.h"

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

std::optional<double> Seconds(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0 ||
        value > Script::kMaxSeconds) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> Count(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno != 0 || value < 0 ||
        value > Script::kMaxFrames) {
        return std::nullopt;
    }
    return value;
}

// Script text comes from the command line: echoed bounded and without terminal controls.
std::string Quoted(const std::string& text) {
    return "'" + engine::LogText::Printable(text, 60) + "'";
}

std::string SecondsRange() {
    return "from 0 to " + std::to_string(static_cast<long>(Script::kMaxSeconds));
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
        auto arguments = [&](size_t n) { return w.size() == n + 1; };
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
            if (!arguments(1) || !engine::ParseKey(w[1])) {
                return fail(verb + " needs a key name, for example " + verb + " escape");
            }
            c.kind = verb == "key"       ? Kind::Key
                     : verb == "holdkey" ? Kind::HoldKey
                                         : Kind::ReleaseKey;
            c.name = w[1];
        } else if (verb == "wait") {
            auto seconds = arguments(1) ? Seconds(w[1]) : std::nullopt;
            if (!seconds) {
                return fail("wait needs a number of seconds " + SecondsRange() +
                            (arguments(1) ? ", not " + Quoted(w[1]) : ""));
            }
            c.kind = Kind::Wait;
            c.seconds = *seconds;
        } else if (verb == "frames") {
            auto frames = arguments(1) ? Count(w[1]) : std::nullopt;
            if (!frames) {
                return fail("frames needs a whole number from 0 to " +
                            std::to_string(Script::kMaxFrames) +
                            (arguments(1) ? ", not " + Quoted(w[1]) : ""));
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
                return fail("until needs a state key, a value and a number of seconds " +
                            SecondsRange() + (arguments(3) ? ", not " + Quoted(w[3]) : ""));
            }
            c.kind = Kind::Until;
            c.name = w[1];
            c.value = w[2];
            c.seconds = *seconds;
        } else {
            return fail("unknown command " + Quoted(verb));
        }
        script.commands.push_back(c);
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    // Opened without blocking and checked on the open file, so a FIFO, a device or a file
    // swapped in after a check never stalls or floods the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a script file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge =
        "is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB";
    if (info.st_size > static_cast<off_t>(kMaxBytes)) {
        error = tooLarge;
        return std::nullopt;
    }
    // The file may still grow while it is read: one byte past the cap is enough to refuse it.
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
    }
    return Parse(text, error);
}
