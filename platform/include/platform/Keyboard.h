// The BIOS keyboard: a type-ahead buffer of 16-bit key codes (scan code in
// the high byte, character in the low byte), exactly those a PC BIOS
// returns for each key of a US keyboard with Shift, Ctrl and Alt.
#pragma once
#include <cstdint>

namespace bios {

bool KeyWaiting();   // a key is in the buffer (looks for input; never blocks)
uint16_t ReadKey();  // next key code, waiting (polling the backend) until one arrives
void FlushKeys();    // empties the buffer

constexpr int kTypeAheadKeys = 15;

// Common codes.
namespace key {
constexpr uint16_t Esc = 0x011B, Enter = 0x1C0D, Tab = 0x0F09, ShiftTab = 0x0F00,
                   Backspace = 0x0E08, Space = 0x3920, Up = 0x4800, Down = 0x5000,
                   Left = 0x4B00, Right = 0x4D00, Home = 0x4700, End = 0x4F00,
                   PgUp = 0x4900, PgDn = 0x5100, Ins = 0x5200, Del = 0x5300,
                   CtrlLeft = 0x7300, CtrlRight = 0x7400, CtrlY = 0x1519,
                   F1 = 0x3B00, F3 = 0x3D00, F9 = 0x4300, AltX = 0x2D00, AltP = 0x1900,
                   AltF = 0x2100;
}  // namespace key

}  // namespace bios
