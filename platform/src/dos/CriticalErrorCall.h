// Hands a failed write to the installed critical-error handler.
#pragma once

namespace dos::detail {

// Returns kRetry or kFail; kFail when no handler is installed.
int RaiseCriticalError(int sysErrno, bool printer);

// Consumes one injected write failure: its errno, or 0 when none is pending.
int TakeInjectedWriteFailure();

}  // namespace dos::detail
