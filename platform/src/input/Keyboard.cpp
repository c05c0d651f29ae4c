#include <platform/Keyboard.h>
#include <platform/Platform.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Display.h"
#include "input/Input.h"

namespace {

// The BIOS ring buffer: 15 keys, oldest first, each marked when a close
// of the window delivered it.
struct TypeAhead {
    std::array<uint16_t, bios::kTypeAheadKeys> codes{};
    std::array<bool, bios::kTypeAheadKeys> fromClose{};
    int head = 0;
    int count = 0;
} buffer;

bool lastReadFromClose = false;

bool Push(uint16_t code, bool fromClose) {
    if (buffer.count == bios::kTypeAheadKeys) return false;
    const int slot = (buffer.head + buffer.count) % bios::kTypeAheadKeys;
    buffer.codes[slot] = code;
    buffer.fromClose[slot] = fromClose;
    ++buffer.count;
    return true;
}

}  // namespace

namespace plat::input {

bool PushKey(uint16_t code) { return Push(code, false); }

bool KeyBufferEmpty() { return buffer.count == 0; }

void RequestClose(uint16_t closeKey) { Push(closeKey, true); }

void WheelTurned(int notchesDown) {
    const uint16_t key = notchesDown < 0 ? bios::key::Up : bios::key::Down;
    for (int i = 0; i < std::min(std::abs(notchesDown), 3); ++i) PushKey(key);
}

}  // namespace plat::input

namespace plat {

bool LastKeyWasClose() { return lastReadFromClose; }

}  // namespace plat

namespace bios {

bool KeyWaiting() {
    plat::detail::LookForInput();
    return buffer.count > 0;
}

uint16_t ReadKey() {
    while (buffer.count == 0) plat::detail::LookForInput();
    const uint16_t code = buffer.codes[buffer.head];
    lastReadFromClose = buffer.fromClose[buffer.head];
    buffer.head = (buffer.head + 1) % kTypeAheadKeys;
    --buffer.count;
    return code;
}

void FlushKeys() { buffer.count = 0; }

}  // namespace bios
