#include "StartDirectory.h"

#include <unistd.h>

#include <climits>

namespace plat::detail {

namespace {

// Taken before main runs, so before any program changes directory.
const std::string startDirectory = [] {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}();

}  // namespace

std::string FromStartDirectory(const std::string& path) {
    if (path.empty() || path[0] == '/' || startDirectory.empty()) return path;
    return startDirectory + "/" + path;
}

}  // namespace plat::detail
