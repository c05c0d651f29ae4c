// lp: the job kept whole and handed to CUPS lp (no shell) at its end, so
// that a job the spooler refuses can be handed over again in full.
#include <cerrno>

#include "printer/Child.h"
#include "printer/Destination.h"
#include "printer/Port.h"

namespace printer::detail {
namespace {

class LpPort final : public BufferedPort {
  public:
    // A spooler that does not answer in time counts as not responding; one
    // that stops reading or ends with a failure refused the job.
    int Finish() override {
        const ChildResult spooled = RunChild({"lp", "-s"}, job_, false, SpoolerTimeoutMs());
        if (spooled.error != 0) return spooled.error;
        return spooled.allTaken && spooled.exitStatus == 0 ? 0 : EIO;
    }
    void Abort() override { job_.clear(); }
};

}  // namespace

std::unique_ptr<Port> OpenLpPort() {
    if (!LpOnPath()) {
        errno = ENOENT;
        return nullptr;
    }
    return std::make_unique<LpPort>();
}

}  // namespace printer::detail
