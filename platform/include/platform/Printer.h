// The printer on the first parallel port (PRN), as MARBLEON_PRINTER says:
// "lp" spools each job through CUPS lp (no shell), "file:PATH" appends to
// PATH, "none" has no printer (status not ready, writes fail).
#pragma once
#include <cstdint>

namespace printer {

// BIOS printer status bits.
constexpr uint8_t kTimeOut = 0x01, kIoError = 0x08, kSelected = 0x10, kOutOfPaper = 0x20,
                  kAcknowledge = 0x40, kNotBusy = 0x80;
// kNotBusy|kSelected when a printer is configured and reachable, else
// kTimeOut|kIoError.
uint8_t Status();

// Writes bytes to PRN, starting a job at the first byte; a failure goes
// through the critical-error hook (locus character device) and returns
// false after Fail.
bool Write(const void* data, long count);
// Ends the current job (lp: the job is handed to the spooler). Also done at
// exit. False when the job could not be finished (lp refused it).
bool EndJob();

}  // namespace printer
