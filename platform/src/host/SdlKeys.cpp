/*
 * Translates an SDL key press in two steps: the keysym becomes a name for the key table, and the
 * table entry plus the modifiers gives the code. Caps Lock and Num Lock have no modifier of their
 * own here; they decide whether the Shift bit is flipped. A key with no name or no table entry
 * gives 0.
 */
#include "host/SdlKeys.h"

#include "input/KeyTable.h"

namespace plat::host {

namespace {

using namespace plat::input;

const char* NamedKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE: return "esc";
        case SDLK_RETURN: return "enter";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_SPACE: return "space";
        case SDLK_F1: return "f1";
        case SDLK_F2: return "f2";
        case SDLK_F3: return "f3";
        case SDLK_F4: return "f4";
        case SDLK_F5: return "f5";
        case SDLK_F6: return "f6";
        case SDLK_F7: return "f7";
        case SDLK_F8: return "f8";
        case SDLK_F9: return "f9";
        case SDLK_F10: return "f10";
        case SDLK_F11: return "f11";
        case SDLK_F12: return "f12";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_PAGEUP: return "pgup";
        case SDLK_PAGEDOWN: return "pgdn";
        case SDLK_INSERT: return "ins";
        case SDLK_DELETE: return "del";
        case SDLK_KP_DIVIDE: return "kp/";
        case SDLK_KP_MULTIPLY: return "kp*";
        case SDLK_KP_MINUS: return "kp-";
        case SDLK_KP_PLUS: return "kp+";
        case SDLK_KP_ENTER: return "kpenter";
        default: return nullptr;
    }
}

// Keypad digits and point: Num Lock gives digits, Shift turns that around.
const char* KeypadDigit(SDL_Keycode sym) {
    static const char* const kNames[] = {"kp1", "kp2", "kp3", "kp4", "kp5", "kp6", "kp7", "kp8", "kp9", "kp0"};
    // Relies on SDL numbering the keypad 1 to 9 and then 0, the order of kNames.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) return kNames[sym - SDLK_KP_1];
    if (sym == SDLK_KP_PERIOD) return "kp.";
    return nullptr;
}

int Modifiers(Uint16 mod) {
    return (mod & KMOD_SHIFT ? kModShift : 0) | (mod & KMOD_CTRL ? kModCtrl : 0) | (mod & KMOD_ALT ? kModAlt : 0);
}

}  // namespace

uint16_t BiosCodeForSdlKey(const SDL_Keysym& key) {
    int modifiers = Modifiers(key.mod);
    const char* name = NamedKey(key.sym);
    char single[2] = {0, 0};
    if (!name) name = KeypadDigit(key.sym);
    // Comparing pointers is enough: both calls return the same static string, and NamedKey gives
    // null for these keys.
    if (name && name == KeypadDigit(key.sym)) {
        // With Num Lock off, a plain kp7 is looked up as shifted and Shift+kp7 as unshifted.
        if (!(key.mod & KMOD_NUM)) modifiers ^= kModShift;
    } else if (!name && key.sym >= 32 && key.sym < 127) {
        single[0] = static_cast<char>(key.sym);
        // Caps Lock touches letters only: with it, Shift+a counts as a plain a, while 1 is
        // unchanged.
        if (key.sym >= 'a' && key.sym <= 'z' && (key.mod & KMOD_CAPS)) modifiers ^= kModShift;
        name = single;
    }
    const KeyDef* def = name ? FindKey(name) : nullptr;
    return def ? KeyCode(*def, modifiers) : 0;
}

}  // namespace plat::host
