// The data file checker over a damaged data file: every finding has a line
// within the file, and the checker leaves no index behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check/DataCheck.h"
#include "core/State.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sylvanto;
    // A directory of its own, so picture names can only find the data file.
    static const std::string dir = [] {
        std::string path = "/dev/shm/marbleon-fuzz-check-" + std::to_string(getpid());
        mkdir(path.c_str(), 0700);
        if (chdir(path.c_str()) != 0) std::abort();
        return path;
    }();
    ProgramDir = dir;
    const std::string path = dir + "/SYLVANTO.DAT";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
    std::fclose(file);
    const check::Report report = check::CheckDataFile(path);
    long lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    for (const check::Finding& finding : report.findings)
        if (finding.line < 0 || finding.line > lines || finding.message.empty()) std::abort();
    if (!PageIndex.empty()) std::abort();
    return 0;
}
