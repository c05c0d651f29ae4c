// The calculator's engine: keys, number entry, the pending operation and the
// error lock. Pure state, no drawing: the key handler says what to show.
#pragma once
#include <cstdint>
#include <string>

namespace tallix {

// Entry states.
inline const std::string kNone = "NONE";  // nothing typed since Clear
inline const std::string kNums = "NUMS";  // a number is being typed
inline const std::string kNeg = "NEG";    // a minus waits for the digits of its number
inline const std::string kOps = "OPS";    // an operator has just been accepted
inline const std::string kCe = "CE";      // the entry has been cleared

// Operator codes, shared with the keypad drawing.
constexpr int kOpPlus = 1, kOpMinus = 2, kOpTimes = 3, kOpDivide = 4, kOpEquals = 6;
char OperatorChar(int code);  // '+', '-', '*', '/', '=' (' ' for an unassigned code)

constexpr size_t kDisplayCells = 23;

// What the program does after a key.
enum class KeyOutcome {
    Quit,     // end at once
    Ignored,  // back to polling, nothing redrawn
    Refresh,  // redraw the display
    Banner,   // run the banner from bannerIndex, then redraw the display
};

struct Calculator {
    std::string display = "0.";
    std::string entryState = kNone;
    char pendingOp = ' ';
    int16_t operandCount = 0;
    double accumulator = 0;
    double operand = 0;
    std::string savedEntry;
    bool pointEntered = false;
    bool errorFlag = false;
    int bannerIndex = 0;

    void ResetEntry();
    void ClearAll();
    void ClearEntry();
    void EnterDigit(int digit);
    void EnterPoint();
    void ApplyOperator(int code);

    // One BIOS key code: the low byte is the character, or 0 / E0h for an
    // extended key whose scan code is the high byte.
    KeyOutcome HandleKey(uint16_t biosCode);

  private:
    KeyOutcome Dispatch(char character, bool extended, uint8_t scanCode);
    void CollectOperand(char op);
    void CompletePending();
    bool ReadValue(const std::string& text, double& target);
};

}  // namespace tallix
