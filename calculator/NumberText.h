// The calculator's number texts: results written for the display, and the
// numeric value read back from a display text.
#pragma once
#include <optional>
#include <string>

namespace tallix {

// 16 significant digits rounded half up from the exact binary value, a
// leading blank for x >= 0, fixed form or the "D" exponent form.
std::string FormatResult(double x);

// Reads leading blanks, a sign, digits with a point and a "D" or "E"
// exponent, stopping at the first character that does not fit. A text
// without digits reads as 0. Empty when the value is beyond the double range.
std::optional<double> NumericValue(const std::string& text);

}  // namespace tallix
