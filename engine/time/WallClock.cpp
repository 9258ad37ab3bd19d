#include "engine/time/WallClock.h"

#include <charconv>
#include <ctime>

namespace engine {

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A field of exactly `width` digits at `at`, then moves past it.
bool Digits(std::string_view text, size_t& at, size_t width, int& value) {
    if (at + width > text.size()) {
        return false;
    }
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    std::from_chars(text.data() + at, text.data() + at + width, value);
    at += width;
    return true;
}

bool Separator(std::string_view text, size_t& at, std::string_view allowed) {
    if (at >= text.size() || allowed.find(text[at]) == std::string_view::npos) {
        return false;
    }
    ++at;
    return true;
}

}  // namespace

int64_t WallClock::ToSeconds(const DateTime& when) {
    return DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 +
           when.minute * 60 + when.second;
}

std::optional<WallClock::DateTime> WallClock::Parse(std::string_view text) {
    DateTime when;
    size_t at = 0;
    if (!Digits(text, at, 4, when.year) || !Separator(text, at, "-") ||
        !Digits(text, at, 2, when.month) || !Separator(text, at, "-") ||
        !Digits(text, at, 2, when.day)) {
        return std::nullopt;
    }
    if (at < text.size()) {
        if (!Separator(text, at, "T ") || !Digits(text, at, 2, when.hour) ||
            !Separator(text, at, ":") || !Digits(text, at, 2, when.minute) ||
            !Separator(text, at, ":") || !Digits(text, at, 2, when.second) || at != text.size()) {
            return std::nullopt;
        }
    }
    if (when.month < 1 || when.month > 12 || when.day < 1 ||
        when.day > DaysInMonth(when.year, when.month) || when.hour > 23 || when.minute > 59 ||
        when.second > 59) {
        return std::nullopt;
    }
    return when;
}

int64_t WallClock::RealLocalSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return static_cast<int64_t>(now);
    }
    return ToSeconds({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec});
}

int64_t WallClock::LocalSeconds() {
    return RealLocalSeconds() + offset_.value_or(0);
}

void WallClock::Set(std::optional<DateTime> when) {
    if (!when) {
        offset_.reset();
        return;
    }
    offset_ = ToSeconds(*when) - RealLocalSeconds();
}

}  // namespace engine
