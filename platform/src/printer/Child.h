// Runs a helper program (lp, lpstat) without a shell, feeding it a job on
// its standard input and, if asked, collecting its standard output, all
// within a time limit.
#pragma once
#include <string>
#include <vector>

namespace printer::detail {

struct ChildResult {
    int error = 0;        // 0, the errno of a failed start, or ETIMEDOUT
    bool allTaken = false;  // the child read the whole input
    int exitStatus = -1;  // when it ended by itself
    std::string output;
};

// args[0] is looked up on the PATH. A child still running at the time
// limit is killed.
ChildResult RunChild(const std::vector<std::string>& args, const std::string& input, bool captureOutput,
                     int timeoutMs);

}  // namespace printer::detail
