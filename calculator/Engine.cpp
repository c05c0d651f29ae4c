#include "Engine.h"

#include <cmath>

#include "NumberText.h"

namespace tallix {
namespace {

constexpr uint8_t kScanAltX = 45, kScanDel = 83;
constexpr char kEsc = 27, kEnter = 13, kBackspace = 8;

}  // namespace

char OperatorChar(int code) {
    switch (code) {
        case kOpPlus: return '+';
        case kOpMinus: return '-';
        case kOpTimes: return '*';
        case kOpDivide: return '/';
        case kOpEquals: return '=';
        default: return ' ';
    }
}

void Calculator::ResetEntry() {
    pointEntered = false;
    operandCount = 0;
    entryState = kNone;
    pendingOp = ' ';
    display = "0.";
}

void Calculator::ClearAll() {
    display = "0.";
    accumulator = 0;
    operand = 0;
    ResetEntry();
}

void Calculator::ClearEntry() {
    display = "0.";
    pointEntered = false;
    entryState = kCe;
}

void Calculator::EnterDigit(int digit) {
    if (entryState != kNums) {
        display = ".";
        pointEntered = false;
    }
    if (display.size() > kDisplayCells - 1) return;
    char c = static_cast<char>('0' + digit);
    if (pointEntered) {
        display += c;
    } else {
        display = display.substr(0, display.find('.')) + c + ".";
    }
    if (entryState == kNeg) display = "-" + display;
    entryState = kNums;
}

void Calculator::EnterPoint() {
    if (entryState == kNeg) {
        display = "-0.";
    } else if (entryState != kNums) {
        display = "0.";
    }
    pointEntered = true;
    entryState = kNums;
}

void Calculator::ApplyOperator(int code) {
    char op = OperatorChar(code);
    savedEntry = display;
    if (entryState == kNums || (entryState == kNone && op != '-')) ++operandCount;
    CollectOperand(op);
    if (entryState != kNeg) {
        entryState = kOps;
        pendingOp = op;
    }
}

void Calculator::CollectOperand(char op) {
    switch (operandCount) {
        case 0:
            if (op == '-' && entryState != kNeg) {
                display = "-" + display;
                entryState = kNeg;
            }
            break;
        case 1:
            ReadValue(display, accumulator);
            if (op == '-' && entryState != kNums && pendingOp != '=') {
                display = "-";
                entryState = kNeg;
            }
            break;
        case 2:
            if (ReadValue(savedEntry, operand)) CompletePending();
            display = FormatResult(accumulator);
            operandCount = 1;
            break;
    }
}

// Runs the pending operation; a result outside the double range (division
// by zero and 0/0 among them) sets the error flag and keeps the accumulator.
void Calculator::CompletePending() {
    double result = accumulator;
    switch (pendingOp) {
        case '+': result = accumulator + operand; break;
        case '-': result = accumulator - operand; break;
        case '*': result = accumulator * operand; break;
        case '/': result = accumulator / operand; break;
        case '=': result = operand; break;
    }
    if (std::isfinite(result)) {
        accumulator = result;
    } else {
        errorFlag = true;
    }
}

// A text whose value is beyond the double range (a result at the very top
// of the range, rounded up for the display) is an arithmetic fault too: the
// error flag is set and the target keeps its value.
bool Calculator::ReadValue(const std::string& text, double& target) {
    std::optional<double> value = NumericValue(text);
    if (!value) {
        errorFlag = true;
        return false;
    }
    target = *value;
    return true;
}

KeyOutcome Calculator::HandleKey(uint16_t biosCode) {
    uint8_t low = biosCode & 0xFF;
    bool extended = low == 0 || low == 0xE0;
    KeyOutcome outcome = Dispatch(extended ? '\0' : static_cast<char>(low), extended,
                                  static_cast<uint8_t>(biosCode >> 8));
    if (outcome != KeyOutcome::Quit && outcome != KeyOutcome::Ignored && errorFlag) {
        display = "Error";
        pendingOp = ' ';
    }
    return outcome;
}

KeyOutcome Calculator::Dispatch(char c, bool extended, uint8_t scanCode) {
    if ((!extended && c == kEsc) || (extended && scanCode == kScanAltX)) return KeyOutcome::Quit;
    if ((!extended && (c == 'C' || c == 'c')) || (extended && scanCode == kScanDel)) {
        errorFlag = false;
        ClearAll();
        return KeyOutcome::Refresh;
    }
    if (errorFlag || extended) return KeyOutcome::Ignored;
    if (c >= '0' && c <= '9') {
        EnterDigit(c - '0');
        return KeyOutcome::Refresh;
    }
    switch (c) {
        case '.': EnterPoint(); return KeyOutcome::Refresh;
        case '+': ApplyOperator(kOpPlus); return KeyOutcome::Refresh;
        case '-': ApplyOperator(kOpMinus); return KeyOutcome::Refresh;
        case '*': case 'x': case 'X': ApplyOperator(kOpTimes); return KeyOutcome::Refresh;
        case '/': ApplyOperator(kOpDivide); return KeyOutcome::Refresh;
        case '=': case kEnter: ApplyOperator(kOpEquals); return KeyOutcome::Refresh;
        case 'E': case 'e': case kBackspace: ClearEntry(); return KeyOutcome::Refresh;
        case 'A': case 'a': bannerIndex = 0; return KeyOutcome::Banner;
        case '?': bannerIndex = 1; return KeyOutcome::Banner;
        default: return KeyOutcome::Ignored;
    }
}

}  // namespace tallix
