// Test-only fault injection for the DOS layer.
#pragma once

namespace dos::testing {

// The next `count` write attempts (files and printer) fail with `sysErrno`
// before reaching the device. A count of 0 clears any pending failures.
void FailNextWrites(int sysErrno, int count);

// A directory listing is kept for later look-ups once the directory has not
// changed for this long (2 s; 0: at once, so a test sees listings kept).
void SetListingsSettleAfter(long seconds);

}  // namespace dos::testing
