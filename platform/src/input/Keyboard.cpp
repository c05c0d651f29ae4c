#include <platform/Keyboard.h>
#include <platform/Platform.h>

#include <array>

#include "Display.h"
#include "input/Input.h"

namespace {

// The BIOS ring buffer: 15 keys, oldest first.
struct TypeAhead {
    std::array<uint16_t, bios::kTypeAheadKeys> codes{};
    int head = 0;
    int count = 0;
} buffer;

bool closeRequested = false;

}  // namespace

namespace plat::input {

bool PushKey(uint16_t code) {
    if (buffer.count == bios::kTypeAheadKeys) return false;
    buffer.codes[(buffer.head + buffer.count) % bios::kTypeAheadKeys] = code;
    ++buffer.count;
    return true;
}

bool KeyBufferEmpty() { return buffer.count == 0; }

void RequestClose(uint16_t closeKey) {
    PushKey(closeKey);
    closeRequested = true;
}

}  // namespace plat::input

namespace plat {

bool TakeCloseRequest() {
    const bool requested = closeRequested;
    closeRequested = false;
    return requested;
}

}  // namespace plat

namespace bios {

bool KeyWaiting() {
    plat::detail::LookForInput();
    return buffer.count > 0;
}

uint16_t ReadKey() {
    while (buffer.count == 0) plat::detail::LookForInput();
    const uint16_t code = buffer.codes[buffer.head];
    buffer.head = (buffer.head + 1) % kTypeAheadKeys;
    --buffer.count;
    return code;
}

void FlushKeys() { buffer.count = 0; }

}  // namespace bios
