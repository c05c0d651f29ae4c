// The engine driven by key sequences, as the keyboard delivers them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine.h"
#include "NumberText.h"

namespace {

using tallix::Calculator;
using tallix::KeyOutcome;

// Key sequences are written as characters; a few stand for special keys.
constexpr char kDel = '\x7f', kAltX = '\x01', kGreyDel = '\x02';

// Plain characters get a scan code of 0, so these tests need the engine to go by the low byte
// alone. Both Del codes carry scan code 53h and differ in the low byte, 0 or E0h. The cast to
// uint8_t keeps a negative char from spilling into the high byte.
uint16_t BiosCode(char c) {
    switch (c) {
        case '\r': return 0x1C0D;
        case '\b': return 0x0E08;
        case '\x1b': return 0x011B;
        case kDel: return 0x5300;
        case kGreyDel: return 0x53E0;
        case kAltX: return 0x2D00;
        default: return static_cast<uint8_t>(c);
    }
}

// Returns the outcome of the last key only, and Ignored for an empty sequence. It does not stop at
// Quit.
KeyOutcome Press(Calculator& calc, const std::string& keys) {
    KeyOutcome last = KeyOutcome::Ignored;
    for (char c : keys) last = calc.HandleKey(BiosCode(c));
    return last;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string k22Digits = "1234567890123456789012";
// About 1E+22, so fourteen factors give about 1E+308, which still fits a double, and a fifteenth
// overflows.
const std::string kBig = std::string(22, '9');
// NaN compares unequal even to itself, so the test must look for it with isnan, not ==.
constexpr double kAny = NAN;

// The keys to press on a new calculator and what they must leave behind. Without a third value the
// accumulator is not checked.
struct KeyCase {
    std::string keys;
    std::string display;
    double accumulator = kAny;
};

// The display text also tells an entry from a result: a typed number ends in a point, as in "3.",
// while a computed one has a blank or minus in front and no added point, as in " 8". Working from
// left to right, 7-2*3/5 goes 5, 15, 3, where the usual precedence would give 5.8.
const KeyCase kKeyCases[] = {
    // entry
    {"5", "5."},
    {"56.7", "56.7"},
    {"05", "05."},
    {".5", "0.5"},
    {"1..2", "1.2"},
    {"-", "-0."},
    {"-.5", "-0.5"},
    {"12E", "0."},
    {"12\b7", "7."},
    {k22Digits, k22Digits + "."},
    {k22Digits + "3", k22Digits + "."},
    {"-" + k22Digits, "-" + k22Digits.substr(0, 21) + "."},
    {"1." + k22Digits, "1." + k22Digits.substr(0, 21)},
    // operations, left to right
    {"5+3=", " 8", 8},
    {"5+3\r", " 8", 8},
    {"5+3+", " 8", 8},
    {"5+3+2=", " 10", 10},
    {"7-2*3/5=", " 3", 3},
    {"6x7=", " 42", 42},
    {"6X7=", " 42", 42},
    {"2==", "2.", 2},
    {"-5=", "-5.", -5},
    {"5*-3=", "-15", -15},
    {"5--3=", " 8", 8},
    {"-5*-2=", " 10", 10},
    {"5=-3=", " 2", 2},
    {"5+-*3=", "-3", -3},
    {"1.5+.25=", " 1.75", 1.75},
    {"3-5=", "-2", -2},
    {"3-3=", " 0", 0},
    // clear entry before an operator
    {"5+3E=", "0.", 0},
    {"5+E*3=", " 0", 0},
    {"5+E-3=", "-3", -3},
    {"E-5=", "-5.", -5},
    {"E+5=", "5.", 5},
    // results
    {"1/3=", " .3333333333333333"},
    {"2/3=", " .6666666666666666"},   // ...6662965...: not rounded up
    {"1/100000000000000=", " .00000000000001"},           // 16 nines, then carry
    {"3333333333333333/2=", " 1666666666666667"},         // exact tie: 17th digit 5
    {"1/8388608=", " 1.192092895507813D-07"},              // 2^-23, exact tie
    {"1/1048576=", " 9.5367431640625D-07"},
    {"100000000*100000000=", " 1D+16"},
    {"1000000000000000=", "1000000000000000."},
    {"100000000*10000000=", " 1000000000000000"},
    {"3/200000000000000000=", " 1.5D-17"},
    {"-3/200000000000000000=", "-1.5D-17"},
    {"1/10000000000000000=", " .0000000000000001"},
    {Repeat("1000000000000000000000*", 4) + "10000000000000000=",
     " 1D+100"},
    {"0-0=", " 0"},
    // errors and their lock
    {"1/0=", "Error", 1},
    {"0/0=", "Error", 0},
    {"1/0=7", "Error"},
    {"1/0=7+", "Error"},
    {"1/0=C", "0.", 0},
    {"1/0=c", "0.", 0},
    {std::string("1/0=") + kDel, "0.", 0},
    {std::string("1/0=") + kGreyDel, "0.", 0},
    {"1/0=C5+3=", " 8", 8},
    {kBig + Repeat("*" + kBig, 14) + "=", "Error"},
    // ignored keys
    {"5q", "5."},
    {"5+3 ", "3."},
};

class KeySequence : public ::testing::TestWithParam<KeyCase> {};

// Each row gets its own Calculator, so no state passes between rows. The accumulator is compared
// exactly, without a tolerance.
TEST_P(KeySequence, LeavesDisplay) {
    const KeyCase& c = GetParam();
    Calculator calc;
    Press(calc, c.keys);
    EXPECT_EQ(calc.display, c.display);
    if (!std::isnan(c.accumulator)) {
        EXPECT_EQ(calc.accumulator, c.accumulator);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, KeySequence, ::testing::ValuesIn(kKeyCases));

// The leading minus is the sign of the number and not a subtraction, so one operand has been
// collected and "=" has nothing to combine it with.
TEST(Engine, MinusStartsNegativeNumberWithEqualsPending) {
    Calculator calc;
    Press(calc, "-5=");
    EXPECT_EQ(calc.pendingOp, '=');
    EXPECT_EQ(calc.operandCount, 1);
}

TEST(Engine, FaultKeepsAccumulatorAndClearsPendingOperator) {
    Calculator calc;
    // The closing "*" brings in the fourteenth factor, so the accumulator holds about 1E+308
    // before the overflowing step.
    Press(calc, kBig + Repeat("*" + kBig, 13) + "*");
    double before = calc.accumulator;
    Press(calc, kBig + "=");
    EXPECT_TRUE(calc.errorFlag);
    EXPECT_EQ(calc.accumulator, before);
    EXPECT_EQ(calc.pendingOp, ' ');
}

// The keys in before set the state; only the outcome of key is checked.
struct OutcomeCase {
    std::string before;
    char key;
    KeyOutcome outcome;
};

const OutcomeCase kOutcomeCases[] = {
    {"", '\x1b', KeyOutcome::Quit},
    {"", kAltX, KeyOutcome::Quit},
    {"1/0=", '\x1b', KeyOutcome::Quit},
    {"1/0=", kAltX, KeyOutcome::Quit},
    {"1/0=", '7', KeyOutcome::Ignored},
    {"1/0=", 'a', KeyOutcome::Ignored},
    {"", 'q', KeyOutcome::Ignored},
    {"", '\t', KeyOutcome::Ignored},
    {"", '\x50', KeyOutcome::Ignored},  // a character, not the Down key
    {k22Digits, '4', KeyOutcome::Refresh},  // refused, still redrawn
    {"", 'A', KeyOutcome::Banner},
    {"", 'a', KeyOutcome::Banner},
    {"", '?', KeyOutcome::Banner},
};

// Covers what the program is told to do, which the display alone cannot show: an ignored key and a
// refused digit both leave the text as it was.
class KeyOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

// Under the error lock Esc and Alt+X must still quit, while "a", which otherwise starts the
// banner, is ignored.
TEST_P(KeyOutcomes, TellTheProgramWhatToDo) {
    const OutcomeCase& c = GetParam();
    Calculator calc;
    Press(calc, c.before);
    EXPECT_EQ(calc.HandleKey(BiosCode(c.key)), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Engine, KeyOutcomes, ::testing::ValuesIn(kOutcomeCases));

TEST(Engine, ExtendedKeysOtherThanDelAndAltXAreIgnored) {
    Calculator calc;
    Press(calc, "12");
    // 2Eh is the scan code of the C key, so 2E00h is Alt+C and must not clear as a typed C does.
    // 12E0h checks that a low byte of E0h also marks an extended key.
    for (uint16_t code : {0x4800, 0x3B00, 0x2E00, 0x12E0}) EXPECT_EQ(calc.HandleKey(code), KeyOutcome::Ignored);
    EXPECT_EQ(calc.display, "12.");
}

// The index starts at 0, so "?" goes first: only then does the 0 after "a" prove that the key sets
// it.
TEST(Engine, BannerKeysPickTheFirstText) {
    Calculator calc;
    Press(calc, "?");
    EXPECT_EQ(calc.bannerIndex, 1);
    Press(calc, "a");
    EXPECT_EQ(calc.bannerIndex, 0);
}

struct FormatCase {
    double value;
    const char* text;
};

// Values the keys cannot reach easily.
const FormatCase kFormatCases[] = {
    {-0.0, " 0"},
    {1.7976931348623157e308, " 1.797693134862316D+308"},
    {-1.0 / 3 * 1e-99, "-3.333333333333333D-100"},
    {4.9406564584124654e-324, " 4.940656458412465D-324"},
    {1e16 - 2, " 9999999999999998"},
    {0.1, " .1"},
    {123.456, " 123.456"},
};

// The largest double continues with a 7 after its sixteenth digit and rounds up to ...316, while
// the smallest continues with a 4 and stays at ...465.
TEST(FormatResult, WritesSixteenDigitsHalfUp) {
    for (const FormatCase& c : kFormatCases) EXPECT_EQ(tallix::FormatResult(c.value), c.text) << c.value;
}

struct ReadCase {
    const char* text;
    double value;
};

// Texts without a digit, such as "-", "." and "Error", read as 0, and "4.5x7" stops at the x.
const ReadCase kReadCases[] = {
    {"12.5", 12.5}, {" 8", 8},        {"-0.5", -0.5},    {"-", 0},         {".", 0},
    {"", 0},        {" 1D+16", 1e16}, {" 1.5D-17", 1.5e-17}, {"2E3", 2000}, {"3D", 3},
    {"4.5x7", 4.5}, {"Error", 0},     {" .0000000000000001", 1e-16},
};

TEST(NumericValue, ReadsDecimalWithDOrEExponent) {
    // An empty optional never equals a number, so a wrongly reported overflow fails here as well.
    for (const ReadCase& c : kReadCases) EXPECT_EQ(tallix::NumericValue(c.text), c.value) << c.text;
}

// This is the text FormatResult writes for the largest double: rounding up to sixteen digits has
// carried it past the range.
TEST(NumericValue, ValueBeyondDoubleRangeIsAFault) {
    EXPECT_FALSE(tallix::NumericValue(" 1.797693134862316D+308").has_value());
}

// Sets the fields by hand to stand as after "=" with one operand. The plus must then read the
// displayed text again, and that text is out of range although the accumulator itself is finite.
// The accumulator has to survive the fault unchanged.
TEST(Engine, RereadingATopOfRangeResultLocksInError) {
    Calculator calc;
    calc.accumulator = 1.7976931348623157e308;
    calc.display = tallix::FormatResult(calc.accumulator);
    calc.entryState = tallix::kOps;
    calc.pendingOp = '=';
    calc.operandCount = 1;
    calc.HandleKey('+');
    EXPECT_EQ(calc.display, "Error");
    EXPECT_EQ(calc.accumulator, 1.7976931348623157e308);
}

}  // namespace
