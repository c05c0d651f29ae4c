#include "input/KeyTable.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace plat::input {

namespace {

constexpr uint16_t Letter(uint8_t scan, char lower, int mod) {
    const uint16_t high = static_cast<uint16_t>(scan << 8);
    switch (mod) {
        case 0: return high | static_cast<uint8_t>(lower);
        case kModShift: return high | static_cast<uint8_t>(lower - 'a' + 'A');
        case kModCtrl: return high | static_cast<uint8_t>(lower - 'a' + 1);
        default: return high;
    }
}

#define LETTER(scan, ch) \
    {#ch, Letter(scan, #ch[0], 0), Letter(scan, #ch[0], kModShift), Letter(scan, #ch[0], kModCtrl), Letter(scan, #ch[0], kModAlt)}

const KeyDef kKeys[] = {
    // name      plain   shift   ctrl    alt
    {"esc",       0x011B, 0x011B, 0x011B, 0x0100},
    {"1",         0x0231, 0x0221, 0x0000, 0x7800},
    {"2",         0x0332, 0x0340, 0x0300, 0x7900},
    {"3",         0x0433, 0x0423, 0x0000, 0x7A00},
    {"4",         0x0534, 0x0524, 0x0000, 0x7B00},
    {"5",         0x0635, 0x0625, 0x0000, 0x7C00},
    {"6",         0x0736, 0x075E, 0x071E, 0x7D00},
    {"7",         0x0837, 0x0826, 0x0000, 0x7E00},
    {"8",         0x0938, 0x092A, 0x0000, 0x7F00},
    {"9",         0x0A39, 0x0A28, 0x0000, 0x8000},
    {"0",         0x0B30, 0x0B29, 0x0000, 0x8100},
    {"-",         0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {"=",         0x0D3D, 0x0D2B, 0x0000, 0x8300},
    {"backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"tab",       0x0F09, 0x0F00, 0x9400, 0xA500},
    LETTER(0x10, q), LETTER(0x11, w), LETTER(0x12, e), LETTER(0x13, r), LETTER(0x14, t),
    LETTER(0x15, y), LETTER(0x16, u), LETTER(0x17, i), LETTER(0x18, o), LETTER(0x19, p),
    {"[",         0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {"]",         0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {"enter",     0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    LETTER(0x1E, a), LETTER(0x1F, s), LETTER(0x20, d), LETTER(0x21, f), LETTER(0x22, g),
    LETTER(0x23, h), LETTER(0x24, j), LETTER(0x25, k), LETTER(0x26, l),
    {";",         0x273B, 0x273A, 0x0000, 0x2700},
    {"'",         0x2827, 0x2822, 0x0000, 0x2800},
    {"`",         0x2960, 0x297E, 0x0000, 0x2900},
    {"\\",        0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    LETTER(0x2C, z), LETTER(0x2D, x), LETTER(0x2E, c), LETTER(0x2F, v), LETTER(0x30, b),
    LETTER(0x31, n), LETTER(0x32, m),
    {",",         0x332C, 0x333C, 0x0000, 0x3300},
    {".",         0x342E, 0x343E, 0x0000, 0x3400},
    {"/",         0x352F, 0x353F, 0x0000, 0x3500},
    {"space",     0x3920, 0x3920, 0x3920, 0x3920},
    {"f1",        0x3B00, 0x5400, 0x5E00, 0x6800},
    {"f2",        0x3C00, 0x5500, 0x5F00, 0x6900},
    {"f3",        0x3D00, 0x5600, 0x6000, 0x6A00},
    {"f4",        0x3E00, 0x5700, 0x6100, 0x6B00},
    {"f5",        0x3F00, 0x5800, 0x6200, 0x6C00},
    {"f6",        0x4000, 0x5900, 0x6300, 0x6D00},
    {"f7",        0x4100, 0x5A00, 0x6400, 0x6E00},
    {"f8",        0x4200, 0x5B00, 0x6500, 0x6F00},
    {"f9",        0x4300, 0x5C00, 0x6600, 0x7000},
    {"f10",       0x4400, 0x5D00, 0x6700, 0x7100},
    {"f11",       0x8500, 0x8700, 0x8900, 0x8B00},
    {"f12",       0x8600, 0x8800, 0x8A00, 0x8C00},
    // The grey cursor block, as the BIOS reports it to a program reading with function 00h.
    {"home",      0x4700, 0x4700, 0x7700, 0x9700},
    {"up",        0x4800, 0x4800, 0x8D00, 0x9800},
    {"pgup",      0x4900, 0x4900, 0x8400, 0x9900},
    {"left",      0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"right",     0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"end",       0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"down",      0x5000, 0x5000, 0x9100, 0xA000},
    {"pgdn",      0x5100, 0x5100, 0x7600, 0xA100},
    {"ins",       0x5200, 0x5200, 0x9200, 0xA200},
    {"del",       0x5300, 0x5300, 0x9300, 0xA300},
    // The numeric keypad with Num Lock on (digits); with it off the keys act as the grey block.
    {"kp0",       0x5230, 0x5200, 0x9200, 0x0000},
    {"kp1",       0x4F31, 0x4F00, 0x7500, 0x0000},
    {"kp2",       0x5032, 0x5000, 0x9100, 0x0000},
    {"kp3",       0x5133, 0x5100, 0x7600, 0x0000},
    {"kp4",       0x4B34, 0x4B00, 0x7300, 0x0000},
    {"kp5",       0x4C35, 0x4C00, 0x8F00, 0x0000},
    {"kp6",       0x4D36, 0x4D00, 0x7400, 0x0000},
    {"kp7",       0x4737, 0x4700, 0x7700, 0x0000},
    {"kp8",       0x4838, 0x4800, 0x8D00, 0x0000},
    {"kp9",       0x4939, 0x4900, 0x8400, 0x0000},
    {"kp.",       0x532E, 0x5300, 0x9300, 0x0000},
    {"kp/",       0x352F, 0x352F, 0x9500, 0xA400},
    {"kp*",       0x372A, 0x372A, 0x9600, 0x3700},
    {"kp-",       0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {"kp+",       0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {"kpenter",   0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
};
#undef LETTER

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits leading "shift+", "ctrl+" and "alt+" off a stroke.
int TakeModifiers(std::string_view& stroke) {
    static const std::pair<std::string_view, int> kPrefixes[] = {
        {"shift+", kModShift}, {"ctrl+", kModCtrl}, {"alt+", kModAlt}};
    int modifiers = 0;
    for (bool found = true; found && stroke.size() > 1;) {
        found = false;
        for (const auto& [prefix, bit] : kPrefixes) {
            if (stroke.size() > prefix.size() && SameName(stroke.substr(0, prefix.size()), prefix)) {
                modifiers |= bit;
                stroke.remove_prefix(prefix.size());
                found = true;
            }
        }
    }
    return modifiers;
}

}  // namespace

const KeyDef* FindKey(std::string_view name) {
    for (const KeyDef& key : kKeys) {
        if (name.size() == 1 ? name == key.name : SameName(name, key.name)) return &key;
    }
    return nullptr;
}

uint16_t KeyCode(const KeyDef& key, int modifiers) {
    if (modifiers & kModCtrl) return key.ctrl;
    if (modifiers & kModAlt) return key.alt;
    if (modifiers & kModShift) return key.shift;
    return key.plain;
}

std::optional<uint16_t> CodeForChar(char c) {
    const auto typesIt = [c](uint16_t code) { return code != 0 && (code & 0xFF) == static_cast<uint8_t>(c); };
    // Keypad keys come last, so main-keyboard strokes win for shared characters.
    for (const KeyDef& key : kKeys) {
        if (typesIt(key.plain)) return key.plain;
        if (typesIt(key.shift)) return key.shift;
    }
    return std::nullopt;
}

std::optional<uint16_t> ParseKeyStroke(std::string_view stroke) {
    int modifiers = TakeModifiers(stroke);
    const KeyDef* key = FindKey(stroke);
    if (!key && stroke.size() == 1) {
        // A shifted character ("X", "?") names its key with Shift held.
        for (const KeyDef& candidate : kKeys) {
            if (candidate.shift != candidate.plain && (candidate.shift & 0xFF) == static_cast<uint8_t>(stroke[0]) &&
                (candidate.shift & 0xFF) != 0) {
                key = &candidate;
                modifiers |= kModShift;
                break;
            }
        }
    }
    if (!key) return std::nullopt;
    const uint16_t code = KeyCode(*key, modifiers);
    if (code == 0) return std::nullopt;
    return code;
}

}  // namespace plat::input
