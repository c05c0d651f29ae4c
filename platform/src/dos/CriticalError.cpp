// The critical-error hook: errno of a failed write -> DOS extended error.
#include <cerrno>
#include <utility>

#include "dos/CriticalErrorCall.h"
#include "dos/Testing.h"
#include "platform/Dos.h"

namespace dos {
namespace {

// The function-local static is built at first use, so installing a handler does not depend on the
// order in which files initialise their statics.
CriticalErrorHandler& InstalledHandler() {
    static CriticalErrorHandler handler;
    return handler;
}

struct InjectedFailures {
    int sysErrno = 0;
    int count = 0;
};

InjectedFailures& Injected() {
    static InjectedFailures injected;
    return injected;
}

int DiskCodeFor(int sysErrno) {
    switch (sysErrno) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return err::DiskFull;
        case EROFS: return err::WriteProtected;
        case EACCES:
        case EPERM: return err::AccessDenied;
        case EIO: return err::WriteFault;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: return err::NotReady;
        case EBADF: return err::InvalidHandle;
        default: return err::GeneralFailure;
    }
}

// Differs from the disk table where the device matters: ENOSPC becomes OutOfPaper instead of
// DiskFull, and EACCES becomes NotReady instead of AccessDenied.
int PrinterCodeFor(int sysErrno) {
    switch (sysErrno) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return err::OutOfPaper;
        case EPIPE:
        case EIO: return err::WriteFault;
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ETIMEDOUT:
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
        case EACCES:
        case EPERM:
        case EROFS: return err::NotReady;
        default: return err::GeneralFailure;
    }
}

}  // namespace

void SetCriticalErrorHandler(CriticalErrorHandler handler) { InstalledHandler() = std::move(handler); }

int ExtendedCodeFor(int sysErrno, bool printer) {
    return printer ? PrinterCodeFor(sysErrno) : DiskCodeFor(sysErrno);
}

namespace detail {

int RaiseCriticalError(int sysErrno, bool printer) {
    // A copy, so that a handler may replace itself.
    CriticalErrorHandler handler = InstalledHandler();
    // With no handler nobody can choose Retry, so failing here ends the caller's write loop.
    if (!handler) return kFail;
    // The drive is passed as a number counted from 0, so 'C' gives 2.
    CriticalError error{ExtendedCodeFor(sysErrno, printer), printer ? kLocusCharacter : kLocusBlock,
                        CurrentDrive() - 'A', sysErrno};
    // Any answer other than kRetry counts as kFail, so callers have only two results to handle.
    return handler(error) == kRetry ? kRetry : kFail;
}

// After FailNextWrites(ENOSPC, 2) two calls return ENOSPC and the third returns 0; the count stops
// at zero.
int TakeInjectedWriteFailure() {
    InjectedFailures& injected = Injected();
    if (injected.count <= 0) return 0;
    --injected.count;
    return injected.sysErrno;
}

}  // namespace detail

namespace testing {

// Replaces whatever was still pending, so a count of 0 cancels it.
void FailNextWrites(int sysErrno, int count) { Injected() = {sysErrno, count}; }

}  // namespace testing
}  // namespace dos
