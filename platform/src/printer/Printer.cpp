// PRN as the "printer" setting says: jobs through CUPS lp, to a file, to a
// PDF, or no printer. A job runs from its first byte to EndJob.
#include "platform/Printer.h"

#include <cerrno>

#include "dos/CriticalErrorCall.h"
#include "platform/Dos.h"
#include "Display.h"
#include "printer/Destination.h"
#include "printer/Port.h"

namespace printer {
namespace {

using detail::Kind;
using detail::Port;

constexpr uint8_t kReady = kNotBusy | kSelected;
constexpr uint8_t kNotReady = kTimeOut | kIoError;

// Holds a port from the first byte written until the job is finished, cancelled or dropped; Write,
// EndJob and CancelJob share this one slot.
std::unique_ptr<Port>& CurrentJob() {
    static std::unique_ptr<Port> job;
    return job;
}

std::unique_ptr<Port> OpenPort(const detail::Destination& destination) {
    // Set beforehand for the kinds that return null without calling an opener, since Write takes
    // its error from errno when it gets no port.
    errno = ENODEV;
    switch (destination.kind) {
        case Kind::None: return nullptr;
        case Kind::Lp: return detail::OpenLpPort();
        case Kind::File: return detail::OpenFilePort(destination.path);
        case Kind::Pdf:
#ifdef MARBLEON_PDF
            return detail::OpenPdfPort(destination.path, destination.inFolder);
#else
            return nullptr;
#endif
    }
    return nullptr;
}

// The printer dialog's answer to a fault; after Cancel the job is gone.
bool RetryAfter(int error) {
    if (dos::detail::RaiseCriticalError(error, true) == dos::kRetry) return true;
    // There is no job to abort when the fault came from opening it.
    if (CurrentJob()) CurrentJob()->Abort();
    CurrentJob().reset();
    return false;
}

}  // namespace

uint8_t Status() {
    // A job under way counts as ready without another look at its destination.
    if (CurrentJob()) return kReady;
    return detail::Reachable(detail::ChosenDestination()) ? kReady : kNotReady;
}

bool Write(const void* data, long count) {
    if (count < 0) return false;
    plat::detail::NoteOutput();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    std::unique_ptr<Port>& job = CurrentJob();
    while (count > 0) {
        // Inside the loop, so that a Retry after a failed opening chooses and opens again. A count
        // of 0 opens nothing.
        if (!job) job = OpenPort(detail::ChosenDestination());
        int error = job ? dos::detail::TakeInjectedWriteFailure() : errno;
        if (job && error == 0) {
            const long written = job->Write(bytes, count);
            if (written > 0) {
                // A port may take only a part: when 4 of 10 bytes are taken, the next round offers
                // the 6 from offset 4.
                bytes += written;
                count -= written;
                continue;
            }
            error = errno;
        }
        if (error == EINTR) continue;
        if (!RetryAfter(error)) return false;
    }
    return true;
}

bool EndJob() {
    std::unique_ptr<Port>& job = CurrentJob();
    while (job) {
        // A Retry calls Finish again on the same port. With no job open the loop is skipped and
        // the answer is true.
        const int error = job->Finish();
        if (error == 0) job.reset();
        else if (!RetryAfter(error)) return false;
    }
    return true;
}

void CancelJob() {
    std::unique_ptr<Port>& job = CurrentJob();
    // Stop and not Abort: a file keeps the bytes it was sent, while a buffered job is dropped.
    if (job) job->Stop();
    job.reset();
}

}  // namespace printer
