// Splits the bytes a terminal sends into key strokes, mouse reports (SGR, or
// the old form where a terminal has no other) and
// answers to the terminal's queries, for the graphics terminal.
#pragma once
#include <cstdint>
#include <string>

namespace plat::input {

struct TerminalEvent {
    enum class Kind { Key, Mouse, Answer } kind = Kind::Key;
    uint16_t key = 0;              // Key: the BIOS code (0 when the stroke has none)
    int button = 0;                // Mouse: 0 left, 1 middle, 2 right, 3 none (motion)
    bool press = false;            // Mouse: pressed (false: released or moved)
    bool motion = false;           // Mouse: a move, with or without a button held
    bool wheel = false;            // Mouse: a wheel step (button 0 up, 1 down)
    int x = 0, y = 0;              // Mouse: column and row from 1, or pixels from 0 (mode 1016)
    std::string answer;            // Answer: the whole sequence (CSI ... t, CSI ? ... c, APC ...)
};

class TerminalInput {
public:
    void Feed(const char* bytes, size_t length) { pending_.append(bytes, length); }
    // The next whole event; false when none is complete. With flush, an
    // unfinished sequence counts as typed (a lone Esc is the Esc key).
    bool Next(TerminalEvent& event, bool flush);
    bool Waiting() const { return !pending_.empty(); }

private:
    size_t SequenceLength(bool& complete) const;
    bool ParseX10Mouse(const std::string& sequence, TerminalEvent& event);
    std::string pending_;
    int x10Pressed_ = 0;
};

}  // namespace plat::input
