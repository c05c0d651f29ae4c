// Builds that cannot start programs (the browser): no spooler is there.
#include <cerrno>

#include "printer/Child.h"

namespace printer::detail {

ChildResult RunChild(const std::vector<std::string>&, const std::string&, bool, int) {
    ChildResult result;
    result.error = ENOENT;
    return result;
}

}  // namespace printer::detail
