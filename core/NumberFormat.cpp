#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";

// Non-finite values read the same in every format.
bool NonFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out = kNaN;
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? std::string("-") + kInfinity : std::string(kInfinity);
        return true;
    }
    return false;
}

// The digits of |value| rounded half away from zero to `decimals` places, without a sign.
std::string RoundedMagnitude(double magnitude, int decimals) {
    // A double is m x 2^(e-53); its exact decimal expansion has at most 53 - e fractional digits
    // (1074 for the smallest subnormal), so this precision prints it without any rounding.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int exactDigits = std::clamp(53 - exponent, 0, 1074);
    const int precision = std::max(exactDigits, decimals + 1);

    // Numbers on screen are written every frame: the expansion goes on the stack when it fits,
    // and only the kept digits become the result, short enough to live inside the string.
    const size_t size = static_cast<size_t>(precision) + 320;
    char stackBuffer[2048];
    std::string heapBuffer;
    char* text = stackBuffer;
    if (size > sizeof stackBuffer) {
        heapBuffer.resize(size);
        text = heapBuffer.data();
    }
    auto [end, ec] =
        std::to_chars(text, text + size, magnitude, std::chars_format::fixed, precision);
    const std::string_view expansion(text, ec == std::errc() ? static_cast<size_t>(end - text) : 0);

    const size_t point = expansion.find('.');
    const size_t keep = point + 1 + static_cast<size_t>(decimals);  // up to the last kept digit
    const bool roundUp = text[keep] >= '5';
    const size_t cut = decimals > 0 ? keep : point;
    bool carry = false;
    if (roundUp) {
        int i = static_cast<int>(cut) - 1;
        for (; i >= 0; --i) {
            if (text[i] == '.') {
                continue;
            }
            if (text[i] == '9') {
                text[i] = '0';
                continue;
            }
            ++text[i];
            break;
        }
        carry = i < 0;
    }
    std::string digits;
    if (carry) {
        digits = "1";
    }
    digits.append(text, cut);
    return digits;
}

bool AllZero(std::string_view digits) {
    return digits.find_first_not_of("0.") == std::string_view::npos;
}

// The shortest digits that read back as magnitude, without the point, and the power of ten of
// the first one (the scientific form d[.ddd]e±x). False if they cannot be written.
bool ShortestDigits(float magnitude, std::string& digits, int& exponent) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    if (ec != std::errc()) {
        return false;
    }
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return true;
}

// d.dddE±xx
void AppendScientific(std::string& out, const std::string& digits, int exponent) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) {
        power.insert(power.begin(), '0');
    }
    out += power;
}

// The digits with the decimal point `scale` places after the first digit's place.
void AppendPlain(std::string& out, const std::string& digits, int scale) {
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    } else if (scale >= static_cast<int>(digits.size())) {
        out += digits;
        out.append(static_cast<size_t>(scale) - digits.size(), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(scale));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(scale));
    }
}

}  // namespace

std::string NumberFormat::Fixed(double value, int decimals) {
    std::string out;
    if (NonFinite(value, out)) {
        return out;
    }
    decimals = std::max(decimals, 0);
    std::string digits = RoundedMagnitude(std::fabs(value), decimals);
    if (std::signbit(value) && !AllZero(digits)) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

std::string NumberFormat::ZeroPadded(double value, int minDigits) {
    std::string out;
    if (NonFinite(value, out)) {
        return out;
    }
    std::string digits = RoundedMagnitude(std::fabs(value), 0);
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    if (std::signbit(value) && !AllZero(digits)) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

std::string NumberFormat::General(float value) {
    std::string out;
    if (NonFinite(value, out)) {
        return out;
    }
    if (value == 0.0f) {
        return "0";  // negative zero too
    }
    std::string digits;
    int exponent = 0;
    if (!ShortestDigits(std::fabs(value), digits, exponent)) {
        return out;
    }
    // Where the decimal point falls after the first digit's place; a float keeps plain notation
    // up to seven integer digits (or as many as it has) and down to 0.0001.
    const int scale = exponent + 1;
    const int maxDigits = std::max(static_cast<int>(digits.size()), 7);
    if (value < 0) {
        out.push_back('-');
    }
    if (scale > maxDigits || scale < -3) {
        AppendScientific(out, digits, exponent);
    } else {
        AppendPlain(out, digits, scale);
    }
    return out;
}

double NumberFormat::DecimalValue(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    if (ec == std::errc()) {
        std::from_chars(buffer, end, result);
    }
    return result;
}
