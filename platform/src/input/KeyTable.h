// The one table of BIOS key codes of a US 101-key keyboard: what INT 16h
// returns for each key plain, with Shift, with Ctrl and with Alt.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::input {

enum KeyModifier : int { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

struct KeyDef {
    const char* name;  // "a", "1", "[", "f1", "esc", "kp8" ...
    uint16_t plain, shift, ctrl, alt;  // 0: the combination gives no code
};

// The key of that name (case-insensitive for names longer than one character).
const KeyDef* FindKey(std::string_view name);
// The code of a key under modifiers; Ctrl wins over Alt, Alt over Shift.
// 0 when the combination gives nothing.
uint16_t KeyCode(const KeyDef& key, int modifiers);
// The key stroke that types a printable ASCII character (with Shift when needed).
std::optional<uint16_t> CodeForChar(char c);
// A stroke as the script writes it: "x", "X", "?", "esc", "alt+x", "shift+tab", "ctrl+left".
std::optional<uint16_t> ParseKeyStroke(std::string_view stroke);

}  // namespace plat::input
