// One kind of printer on the port: where a job's bytes go.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace printer::detail {

class Port {
  public:
    virtual ~Port() = default;
    // Takes some of the bytes: how many (at least 1), or -1 with errno set.
    virtual long Write(const uint8_t* data, long count) = 0;
    // The job is complete: hand it over. 0 or an errno; after a failure it
    // may be called again to hand the whole job over again.
    virtual int Finish() = 0;
    // Drops the job (Cancel in the printer dialog): nothing of it stays.
    virtual void Abort() = 0;
    // The user stopped the job. A file keeps what it was sent, as paper
    // would; a printer that makes its output only at the end drops the job.
    virtual void Stop() = 0;
};

// Each opens a job, or returns null with errno set.
std::unique_ptr<Port> OpenFilePort(const std::string& path);
std::unique_ptr<Port> OpenLpPort();
// A PDF at path, or, with inFolder, a new file named after the program and
// the time in the folder path.
std::unique_ptr<Port> OpenPdfPort(const std::string& path, bool inFolder);
// Why no PDF could be made there (an errno, ENODEV when cairo or pango is
// missing), or 0. A folder or file
// without any write permission bit counts as read-only, even for root.
int PdfTargetProblem(const std::string& path, bool inFolder);

// A job kept whole in memory until it is handed over.
class BufferedPort : public Port {
  public:
    long Write(const uint8_t* data, long count) override {
        job_.append(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
        return count;
    }
    void Stop() override { Abort(); }

  protected:
    std::string job_;
};

}  // namespace printer::detail
