/*
 * Checks that three ways of naming a key (a written stroke, an SDL key with its modifiers, and the
 * bytes a terminal sends) lead to one set of 16-bit codes, with the scan code in the high byte and
 * the character in the low byte. The tests walk tables of inputs and expected codes, and keys
 * found in several tables carry the same value: Ctrl+Left is 0x7300 in all three. A stroke that
 * cannot be read gives an empty optional, while the SDL and terminal decoders answer 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/SdlKeys.h"
#include "input/KeyTable.h"
#include "input/TerminalKeys.h"

namespace {

using plat::input::ParseKeyStroke;

// Plain x is 0x2D78, scan code 0x2D with character 0x78; Alt keeps the scan code and clears the
// character, giving 0x2D00 for either case of the letter. Ctrl+Y keeps the low five bits of the
// letter, 0x79 to 0x19. Ctrl wins over Shift, so ctrl+shift+a equals ctrl+a.
TEST(KeyTable, ScriptStrokesGiveTheBiosCodes) {
    const struct {
        const char* stroke;
        uint16_t code;
    } kCases[] = {
        {"x", 0x2D78},          {"X", 0x2D58},          {"3", 0x0433},         {"?", 0x353F},
        {"+", 0x0D2B},          {"esc", 0x011B},        {"enter", 0x1C0D},     {"tab", 0x0F09},
        {"backspace", 0x0E08},  {"space", 0x3920},      {"f1", 0x3B00},        {"f10", 0x4400},
        {"f11", 0x8500},        {"f12", 0x8600},        {"up", 0x4800},        {"down", 0x5000},
        {"left", 0x4B00},       {"right", 0x4D00},      {"home", 0x4700},      {"end", 0x4F00},
        {"pgup", 0x4900},       {"pgdn", 0x5100},       {"ins", 0x5200},       {"del", 0x5300},
        {"alt+x", 0x2D00},      {"alt+X", 0x2D00},      {"alt+f", 0x2100},     {"alt+p", 0x1900},
        {"alt+1", 0x7800},      {"shift+tab", 0x0F00},  {"ctrl+left", 0x7300}, {"ctrl+right", 0x7400},
        {"ctrl+y", 0x1519},     {"ctrl+a", 0x1E01},     {"ctrl+enter", 0x1C0A}, {"shift+f1", 0x5400},
        {"ctrl+f10", 0x6700},   {"alt+f12", 0x8C00},    {"shift+a", 0x1E41},   {"ctrl+backspace", 0x0E7F},
        {"ctrl+home", 0x7700},  {"ctrl+pgdn", 0x7600},  {"alt+esc", 0x0100},   {"F3", 0x3D00},
        {"ctrl+shift+a", 0x1E01},
    };
    for (const auto& c : kCases) {
        const auto code = ParseKeyStroke(c.stroke);
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(code.has_value()) << c.stroke;
        EXPECT_EQ(*code, c.code) << c.stroke;
    }
}

TEST(KeyTable, StrokesThatGiveNothingAreRefused) {
    for (const char* stroke : {"", "f13", "escape", "ctrl+1", "meta+x", "alt+", "xy"}) {
        EXPECT_FALSE(ParseKeyStroke(stroke).has_value()) << stroke;
    }
}

TEST(KeyTable, EveryPrintableCharacterCanBeTyped) {
    for (char c = ' '; c < 127; ++c) {
        const auto code = plat::input::CodeForChar(c);
        ASSERT_TRUE(code.has_value()) << c;
        EXPECT_EQ(*code & 0xFF, static_cast<uint8_t>(c));
        // A zero high byte would mean a character without a scan code.
        EXPECT_NE(*code >> 8, 0) << c;
    }
}

TEST(KeyTable, WindowKeysUseTheSameCodes) {
    // Caps Lock acts as Shift on a letter, keypad 8 gives a digit only with Num Lock, and a
    // modifier pressed alone gives 0.
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        uint16_t code;
    } kCases[] = {
        {SDLK_a, 0, 0x1E61},          {SDLK_a, KMOD_LSHIFT, 0x1E41}, {SDLK_a, KMOD_CAPS, 0x1E41},
        {SDLK_x, KMOD_LALT, 0x2D00},  {SDLK_y, KMOD_RCTRL, 0x1519},  {SDLK_SLASH, KMOD_LSHIFT, 0x353F},
        {SDLK_TAB, KMOD_LSHIFT, 0x0F00}, {SDLK_LEFT, KMOD_LCTRL, 0x7300}, {SDLK_F1, 0, 0x3B00},
        {SDLK_KP_8, KMOD_NUM, 0x4838}, {SDLK_KP_8, 0, 0x4800},      {SDLK_KP_ENTER, 0, 0x1C0D},
        {SDLK_LSHIFT, KMOD_LSHIFT, 0}, {SDLK_ESCAPE, 0, 0x011B},
    };
    for (const auto& c : kCases) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(plat::host::BiosCodeForSdlKey(key), c.code) << SDL_GetKeyName(c.sym) << " " << c.mod;
    }
}

TEST(KeyTable, TerminalSequencesUseTheSameCodes) {
    const struct {
        std::string bytes;
        uint16_t code;
    } kCases[] = {
        {"a", 0x1E61},        {"\x1b", 0x011B},     {"\x7f", 0x0E08},    {"\r", 0x1C0D},
        {"\x19", 0x1519},     {"\x1bx", 0x2D00},    {"\x1b[A", 0x4800},  {"\x1b[1;5D", 0x7300},
        {"\x1b[5~", 0x4900},  {"\x1b[6~", 0x5100},  {"\x1bOP", 0x3B00},  {"\x1b[24~", 0x8600},
        {"\x1b[Z", 0x0F00},   {"\x1b[H", 0x4700},   {"\x1b[99~", 0},
    };
    // The message leaves out the first byte, usually an unprintable Esc; substr(1) needs at least
    // one byte in every row.
    for (const auto& c : kCases) EXPECT_EQ(plat::input::DecodeTerminalKey(c.bytes), c.code) << c.bytes.substr(1);
}

}  // namespace
