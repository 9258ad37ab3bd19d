/*
 * Turns script text into a list of checked commands, so a malformed line is refused before any
 * command is handed out. Load reads the file under a size cap and passes the text to Parse, which
 * cuts comments, splits each line into words and asks ParseCommand for one command. ParseCommand
 * finds the verb in a single table, whose argument kinds set both the number of words expected and
 * how each is converted. The first error ends the work: ParseCommand words the reason and Parse
 * puts the line number in front.
 */
#include "app/play/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/log/LogText.h"

namespace {

// Any run of whitespace separates words, a carriage return included, and there is no quoting. A
// name with a space therefore cannot be written: "click Main Menu" makes three words and is
// refused, because click takes one name.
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
    // The whole word has to be the number: "5s" stops at the "s" and is refused. Overflow shows in
    // errno. strtod accepts "inf" and "nan" without an error, and "nan" would pass both range
    // comparisons, so isfinite has to refuse it.
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0 ||
        value > Script::kMaxSeconds) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> Degrees(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The limit is on the size of the turn, so -360 and 360 both pass and 360.5 does not.
    if (end == text.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value) ||
        std::abs(value) > Script::kMaxDegrees) {
        return std::nullopt;
    }
    return value;
}

std::optional<long> Count(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // Base 10 digits only: "2.5" stops at the point and "1e3" at the "e", so both are refused.
    // Zero is allowed.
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

// What a verb's arguments are, in order, and where each lands in the command.
enum class Argument {
    Name,         // any word, into `name`
    KeyName,      // a key engine::ParseKey knows, into `name`
    Value,        // any word, into `value`
    Seconds,      // game seconds in range, into `seconds`
    Degrees,      // a turn in range, into `degrees`
    Frames,       // a frame count in range, into `frames`
    WindowEvent,  // one of Script::WindowEvents(), into `name`
};

// One row of the command table. The length of `arguments` is also the exact number of words that
// must follow the verb.
struct Verb {
    std::string_view word;
    Script::Command::Kind kind;
    std::vector<Argument> arguments;
    // Completes "<verb> needs ..." when the arguments are wrong; unused for verbs without any.
    std::string needs;
};

const std::vector<Verb>& Verbs() {
    // Built once on first use and never changed afterwards, so pointers into the table stay valid
    // for the rest of the run.
    static const std::vector<Verb> verbs = [] {
        using Kind = Script::Command::Kind;
        using A = Argument;
        const auto key = [](std::string_view verb) {
            return "a key name, for example " + std::string(verb) + " escape";
        };
        const std::string seconds = "a number of seconds " + SecondsRange();
        const std::string frames = "a whole number from 0 to " + std::to_string(Script::kMaxFrames);
        const std::string until = "a state key, a value and " + seconds;
        const std::string turn = "a name and a number of degrees from -" +
                                 std::to_string(static_cast<long>(Script::kMaxDegrees)) + " to " +
                                 std::to_string(static_cast<long>(Script::kMaxDegrees));
        const std::string events = "focuslost, focusgained, minimised or restored";
        return std::vector<Verb>{
            {"click", Kind::Click, {A::Name}, "one name"},
            {"hold", Kind::Hold, {A::Name}, "one name"},
            {"release", Kind::Release, {A::Name}, "one name"},
            {"turn", Kind::Turn, {A::Name, A::Degrees}, turn},
            {"tap", Kind::Tap, {}, {}},
            {"buttons", Kind::Buttons, {}, {}},
            {"key", Kind::Key, {A::KeyName}, key("key")},
            {"holdkey", Kind::HoldKey, {A::KeyName}, key("holdkey")},
            {"releasekey", Kind::ReleaseKey, {A::KeyName}, key("releasekey")},
            {"wait", Kind::Wait, {A::Seconds}, seconds},
            {"frames", Kind::Frames, {A::Frames}, frames},
            {"expect", Kind::Expect, {A::Name, A::Value}, "a state key and a value"},
            {"until", Kind::Until, {A::Name, A::Value, A::Seconds}, until},
            {"window", Kind::Window, {A::WindowEvent}, events},
        };
    }();
    return verbs;
}

// Puts one argument into the command; false when the word is not one of its kind.
bool Take(Argument argument, const std::string& word, Script::Command& c) {
    // A refused word may still leave something in the command, such as 0 for a bad number, so the
    // command must be dropped when this returns false.
    switch (argument) {
        case Argument::Name:
            c.name = word;
            return true;
        case Argument::KeyName:
            c.name = word;
            // ScriptRunner dereferences the result of ParseKey without testing it, and relies on
            // unknown keys being refused here.
            return engine::ParseKey(word).has_value();
        case Argument::Value:
            c.value = word;
            return true;
        case Argument::Seconds: {
            const auto seconds = Seconds(word);
            c.seconds = seconds.value_or(0.0);
            return seconds.has_value();
        }
        case Argument::Degrees: {
            const auto degrees = Degrees(word);
            c.degrees = degrees.value_or(0.0);
            return degrees.has_value();
        }
        case Argument::Frames: {
            const auto frames = Count(word);
            c.frames = frames.value_or(0);
            return frames.has_value();
        }
        case Argument::WindowEvent: {
            c.name = word;
            const auto& events = Script::WindowEvents();
            return std::find(events.begin(), events.end(), word) != events.end();
        }
    }
    return false;
}

// A refused number is echoed back; a refused key name is not (the message names an example).
bool EchoesRefusedWord(Argument argument) {
    return argument == Argument::Seconds || argument == Argument::Frames ||
           argument == Argument::Degrees;
}

const Verb* FindVerb(const std::string& word) {
    const auto& verbs = Verbs();
    const auto verb =
        std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return v.word == word; });
    return verb != verbs.end() ? &*verb : nullptr;
}

// The command one line's words make, or nothing with `wrong` saying what is wrong with them.
std::optional<Script::Command> ParseCommand(const std::vector<std::string>& w, int lineNumber,
                                            std::string& wrong) {
    // Needs at least one word; Parse skips lines that have none.
    const std::string& word = w[0];
    const Verb* verb = FindVerb(word);
    if (verb == nullptr) {
        wrong = "unknown command " + Quoted(word);
        return std::nullopt;
    }
    // Builds the message from the table row: "tap now" gives "tap takes no arguments", and "wait
    // -1" gives "wait needs a number of seconds from 0 to", the limit, and then ", not '-1'".
    const auto refuse = [&](const std::string& refused) {
        wrong = verb->arguments.empty() ? word + " takes no arguments"
                                        : word + " needs " + verb->needs + refused;
        return std::nullopt;
    };
    // The extra one is the verb itself. Both missing and surplus words stop here, which keeps the
    // index i + 1 below within the line.
    if (w.size() != verb->arguments.size() + 1) {
        return refuse("");
    }
    // The values follow the field order of Command: kind, line, name, value, seconds, frames.
    // `degrees` is left to its default of 0, so a field inserted among the first six must be added
    // here too.
    Script::Command c{verb->kind, lineNumber, {}, {}, 0, 0};
    for (size_t i = 0; i < verb->arguments.size(); ++i) {
        const Argument argument = verb->arguments[i];
        if (!Take(argument, w[i + 1], c)) {
            return refuse(EchoesRefusedWord(argument) ? ", not " + Quoted(w[i + 1]) : "");
        }
    }
    return c;
}

}  // namespace

// The parser accepts exactly these words, while ScriptRunner::WindowEvent tells them apart by
// comparing text. A word added here also needs a branch there, or it would act like "restored";
// the help text in Verbs lists the words separately.
const std::vector<std::string>& Script::WindowEvents() {
    static const std::vector<std::string> events = {"focuslost", "focusgained", "minimised",
                                                    "restored"};
    return events;
}

// Text with no commands gives an empty script, not an error.
std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // The "#" cuts the line wherever it stands, even inside a word: "click A#B" clicks A.
        if (size_t hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::vector<std::string> w = Words(raw);
        if (w.empty()) {
            continue;
        }
        std::string wrong;
        std::optional<Command> c = ParseCommand(w, lineNumber, wrong);
        if (!c) {
            error = "line " + std::to_string(lineNumber) + ": " + wrong;
            return std::nullopt;
        }
        script.commands.push_back(*c);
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
    // Closes the descriptor on every way out below. The error texts are built before it runs, so
    // close cannot change the errno they report.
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
    // Refuses a file already too large without reading it. A size of exactly kMaxBytes passes.
    if (info.st_size > static_cast<off_t>(kMaxBytes)) {
        error = tooLarge;
        return std::nullopt;
    }
    // The file may still grow while it is read: one byte past the cap is enough to refuse it.
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; trying again loses nothing.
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
        // Checked after every chunk, so the text never exceeds the cap by more than one buffer,
        // 65536 bytes.
        if (text.size() > kMaxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
    }
    // Errors from here on start with "line N:", while those above describe the file itself.
    return Parse(text, error);
}
