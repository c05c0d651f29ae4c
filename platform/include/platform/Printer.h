// The printer on the first parallel port (PRN), as the "printer" setting
// says: "lp" spools each job through CUPS lp (no shell), "file:PATH"
// appends to PATH (a regular file or a character device), "pdf:PATH" makes
// each job a PDF document at PATH (or a new one in PATH, a folder), "none"
// has no printer (status not ready, writes fail). Unset: lp when CUPS
// reports a destination, else a PDF in the documents folder for each job.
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
// false after Fail, the job dropped.
bool Write(const void* data, long count);
// Ends the current job: lp gets it (within 10 s, else the printer is not
// responding), a PDF is written and put in place. A failure goes through
// the critical-error hook: Retry hands the whole job over again, Fail drops
// it and returns false. Also done at exit.
bool EndJob();
// Ends the current job as stopped by the user (Esc): a file printer keeps
// what it was sent, as paper would; lp and PDF jobs, which come out only at
// their end, are dropped.
void CancelJob();

}  // namespace printer
