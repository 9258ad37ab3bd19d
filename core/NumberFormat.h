#pragma once

#include <string>

// The number texts the screens show, written the way the game's labels have always read: fixed
// decimals ("F0", "F2"), zero-padded whole numbers ("00") and the general format of a float.
// Rounding is half away from zero on the exact value of the number, so 2.5 shows 3 and -2.5 -3.
class NumberFormat {
public:
    NumberFormat() = delete;

    // "F<decimals>": exactly `decimals` digits after the point, e.g. Fixed(12.6, 0) is "13" and
    // Fixed(3.14159, 2) is "3.14". A value that rounds to zero shows no minus sign.
    static std::string Fixed(double value, int decimals);

    // A custom format of `minDigits` zeros ("00"): the nearest whole number with at least that
    // many digits, e.g. ZeroPadded(5.4, 2) is "05" and ZeroPadded(-5, 2) is "-05".
    static std::string ZeroPadded(double value, int minDigits);

    // The general format of a float: the shortest text that reads back as the same float, e.g.
    // 25, -19.999998, 0.1; very large and very small magnitudes switch to "1E+10", "1E-05".
    static std::string General(float value);

    // The number the float's shortest text names, as a double: 0.8f gives 0.8 rather than
    // 0.800000011920929. Lets arithmetic on authored values come out as the author wrote them.
    static double DecimalValue(float value);
};
