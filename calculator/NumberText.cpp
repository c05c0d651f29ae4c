/*
 * Converts between doubles and the display's number texts. Writing expands the value to its exact
 * decimal digits, rounds those once to 16, drops trailing zeros and then chooses fixed or exponent
 * form. Reading copies the accepted characters into a clean string and leaves the conversion to
 * strtod. The two are not exact inverses, since digits past the sixteenth are lost.
 */
#include "NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tallix {
namespace {

constexpr int kSignificantDigits = 16;
constexpr int kFixedExponentLimit = 16;

// A positive finite magnitude as decimal digits d1 d2 ... with the power of
// ten of the first digit.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Every digit of the exact binary value: a double has at most 767
// significant decimal digits, and printf expands it exactly.
Decimal ExactDecimal(double magnitude) {
    // Needs 788 bytes at most: one digit, the point, 780 digits, an exponent such as e-324 and the
    // terminator.
    char buffer[800];
    std::snprintf(buffer, sizeof buffer, "%.780e", magnitude);
    std::string text(buffer);
    size_t e = text.find('e');
    Decimal d;
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// Keeps the first n digits; the first dropped digit decides, 5 or more rounds up.
Decimal RoundHalfUp(Decimal d, int n) {
    // Needs more than n digits. One digit is enough to decide because the expansion is exact: 2/3
    // continues 2965... after sixteen sixes, so it stays down.
    bool roundUp = d.digits[static_cast<size_t>(n)] >= '5';
    d.digits.resize(static_cast<size_t>(n));
    if (!roundUp) return d;
    int i = n - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
    } else {
        // All digits were nines: 9.99...E-15 becomes 1.00...E-14, with the digit count unchanged.
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

void DropTrailingZeros(Decimal& d) {
    size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 1 : last + 1);
}

// Tests the place of the last kept digit, not just the size: 1E-16 ends at power -16 and is fixed,
// while 1.5E-17 ends at -18 and is not. 1E+16 fails too, having 17 integer digits.
bool FitsFixed(const Decimal& d) {
    int lastDigitPower = d.exponent - static_cast<int>(d.digits.size()) + 1;
    int integerDigits = d.exponent + 1;
    return lastDigitPower >= -kFixedExponentLimit && lastDigitPower <= kFixedExponentLimit &&
           integerDigits <= kSignificantDigits;
}

std::string Fixed(const Decimal& d) {
    int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count) return d.digits + std::string(static_cast<size_t>(d.exponent + 1 - count), '0');
    size_t point = static_cast<size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string Exponential(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "D%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

}  // namespace

std::string FormatResult(double x) {
    if (!std::isfinite(x)) return "Error";  // the engine never keeps such a value
    std::string sign = std::signbit(x) && x != 0 ? "-" : " ";
    if (x == 0) return sign + "0";
    Decimal d = RoundHalfUp(ExactDecimal(std::fabs(x)), kSignificantDigits);
    DropTrailingZeros(d);
    return sign + (FitsFixed(d) ? Fixed(d) : Exponential(d));
}

std::optional<double> NumericValue(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0.0;
    auto isDigit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    // Only checked characters get in, so strtod never sees its other forms, such as hex or "inf",
    // and "D" becomes "e".
    std::string clean;
    if (text[i] == '-' || text[i] == '+') clean += text[i++];
    size_t digitCount = 0;
    for (; isDigit(i); ++i, ++digitCount) clean += text[i];
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; isDigit(i); ++i, ++digitCount) clean += text[i];
    }
    if (digitCount == 0) return 0.0;
    if (i < text.size() && (text[i] == 'D' || text[i] == 'E')) {
        size_t at = i + 1;
        std::string exponent = "e";
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) exponent += text[at++];
        // An exponent letter without digits is dropped: "3D" reads as 3.
        if (isDigit(at)) {
            for (; isDigit(at); ++at) exponent += text[at];
            clean += exponent;
        }
    }
    double value = std::strtod(clean.c_str(), nullptr);
    // Only overflow is a fault; a value too small for a double passes as strtod returns it.
    if (std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace tallix
