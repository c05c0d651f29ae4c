// Test-only fault injection for the DOS layer.
#pragma once

namespace dos::testing {

// The next `count` write attempts (files and printer) fail with `sysErrno`
// before reaching the device. A count of 0 clears any pending failures.
void FailNextWrites(int sysErrno, int count);

}  // namespace dos::testing
