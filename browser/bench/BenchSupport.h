// Shared pieces of the browser benchmarks: the generated data files and
// timing an outside command (grep) without a shell in between.
#pragma once
#include <string>
#include <vector>

namespace benchsupport {

// The generated data file of about that many kilobytes (made on first use), or "".
std::string GeneratedFile(long kilobytes);

// Seconds the command took, its standard output going to outputPath (a real
// file: GNU grep stops at the first match when it writes to /dev/null);
// -1 when it could not run or exited with a status above maxStatus.
double CommandSeconds(const std::vector<std::string>& argv, const std::string& outputPath, int maxStatus);

}  // namespace benchsupport
