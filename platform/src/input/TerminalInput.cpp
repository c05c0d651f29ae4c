#include "input/TerminalInput.h"

#include <cstdio>

#include "input/TerminalKeys.h"

namespace plat::input {

namespace {

constexpr char kEsc = 0x1B;
constexpr size_t kX10ReportLength = 6;  // Esc [ M, then button, column and row, each plus 32

// CSI: parameters and intermediates, then a final byte 40h-7Eh.
size_t CsiLength(const std::string& bytes, bool& complete) {
    for (size_t i = 2; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x40 && c <= 0x7E) return i + 1;
        if (c < 0x20 || c > 0x3F) return i;  // broken: end it before this byte
    }
    complete = false;
    return bytes.size();
}

// APC, DCS, OSC: up to ST (Esc \) or, for OSC, BEL.
size_t StringLength(const std::string& bytes, bool& complete) {
    for (size_t i = 2; i < bytes.size(); ++i) {
        if (bytes[i] == '\a' && bytes[1] == ']') return i + 1;
        if (bytes[i] == kEsc && i + 1 < bytes.size() && bytes[i + 1] == '\\') return i + 2;
    }
    complete = false;
    return bytes.size();
}

// The wheel's sideways tilt (buttons 6 and 7) and the buttons past the
// wheel (8 and on: back, forward) have nothing in the programs to go to.
bool Unused(int code) { return (code & 128) != 0 || ((code & 64) != 0 && (code & 3) >= 2); }

bool ParseMouse(const std::string& sequence, TerminalEvent& event) {
    // Esc [ < b ; x ; y M|m
    int code = 0, x = 0, y = 0;
    char final = 0;
    if (std::sscanf(sequence.c_str() + 3, "%d;%d;%d%c", &code, &x, &y, &final) != 4 || Unused(code)) return false;
    event.kind = TerminalEvent::Kind::Mouse;
    event.button = code & 3;
    event.motion = (code & 32) != 0;
    event.wheel = (code & 64) != 0;
    event.press = final == 'M' && !event.motion && !event.wheel;
    event.x = x;
    event.y = y;
    return true;
}

bool IsAnswer(const std::string& sequence) {
    if (sequence[1] != '[') return sequence[1] == '_' || sequence[1] == 'P' || sequence[1] == ']';
    const char final = sequence.back();
    return final == 't' || final == 'c' || final == 'y' || (sequence.size() > 2 && sequence[2] == '?');
}

}  // namespace

size_t TerminalInput::SequenceLength(bool& complete) const {
    complete = true;
    if (pending_[0] != kEsc) return 1;
    if (pending_.size() == 1) {
        complete = false;
        return 1;
    }
    switch (pending_[1]) {
        case '[':
            if (pending_.size() >= 3 && pending_[2] == 'M') {  // an old-style mouse report: three raw bytes
                complete = pending_.size() >= kX10ReportLength;
                return std::min(kX10ReportLength, pending_.size());
            }
            return CsiLength(pending_, complete);
        case '_': case 'P': case ']': return StringLength(pending_, complete);
        case kEsc: return 1;  // Esc pressed alone, then another Esc or a sequence
        case 'O':
            if (pending_.size() < 3) complete = false;
            return std::min<size_t>(3, pending_.size());
        default: return 2;  // Alt with a key
    }
}

// A terminal that has no SGR reports (the Linux console with gpm) sends the
// old form; its release does not say which button, so it is the last pressed.
bool TerminalInput::ParseX10Mouse(const std::string& sequence, TerminalEvent& event) {
    const int code = static_cast<unsigned char>(sequence[3]) - 32;
    if (Unused(code)) return false;
    event.kind = TerminalEvent::Kind::Mouse;
    event.motion = (code & 32) != 0;
    event.wheel = (code & 64) != 0;
    const bool release = (code & 3) == 3 && !event.motion && !event.wheel;
    event.button = release ? x10Pressed_ : code & 3;
    event.press = !release && !event.motion && !event.wheel;
    if (event.press) x10Pressed_ = event.button;
    event.x = static_cast<unsigned char>(sequence[4]) - 32;
    event.y = static_cast<unsigned char>(sequence[5]) - 32;
    return true;
}

bool TerminalInput::Next(TerminalEvent& event, bool flush) {
    while (!pending_.empty()) {
        bool complete = true;
        size_t length = SequenceLength(complete);
        if (!complete && !flush) return false;
        if (!complete) length = 1;  // what there is: Esc alone, the rest as typed
        const std::string sequence = pending_.substr(0, length);
        pending_.erase(0, length);
        event = TerminalEvent{};
        if (sequence.size() > 3 && sequence.compare(0, 3, "\x1b[<") == 0) {
            if (ParseMouse(sequence, event)) return true;
            continue;
        }
        if (sequence.size() == kX10ReportLength && sequence.compare(0, 3, "\x1b[M") == 0) {
            if (ParseX10Mouse(sequence, event)) return true;
            continue;
        }
        if (sequence.size() > 2 && IsAnswer(sequence)) {
            event.kind = TerminalEvent::Kind::Answer;
            event.answer = sequence;
            return true;
        }
        if (static_cast<unsigned char>(sequence[0]) >= 0x80) continue;  // beyond ASCII: no BIOS key
        event.key = DecodeTerminalKey(sequence);
        if (event.key) return true;
    }
    return false;
}

}  // namespace plat::input
