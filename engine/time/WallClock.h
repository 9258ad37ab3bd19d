#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The local date and time of day, as the player's calendar shows it. The game counts days with
// it (not frames), so tests and the command line may set it to any moment; from there it runs on
// with the real clock.
class WallClock {
public:
    struct DateTime {
        int year = 1970;
        int month = 1;   // 1..12
        int day = 1;     // 1..31
        int hour = 0;    // 0..23
        int minute = 0;  // 0..59
        int second = 0;  // 0..59
    };

    // Seconds of local time since 1970-01-01 00:00 local time (no time zone, no leap seconds),
    // so the difference of two values is the time between them on the calendar.
    static int64_t LocalSeconds();
    // The same count for a date and time.
    static int64_t ToSeconds(const DateTime& when);
    // "YYYY-MM-DDTHH:MM:SS" (a space instead of the T, and a date alone, are accepted); nothing
    // when the text is not such a moment, including impossible dates like 2027-02-30.
    static std::optional<DateTime> Parse(std::string_view text);

    // The clock shows `when` now and runs on from there; nothing (nullopt) restores the real
    // clock.
    static void Set(std::optional<DateTime> when);

private:
    static int64_t RealLocalSeconds();
    static inline std::optional<int64_t> offset_;
};

}  // namespace engine
