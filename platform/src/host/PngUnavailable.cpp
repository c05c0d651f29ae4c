// Builds without libpng (the browser, whose page makes its own PNG snapshots).
#include "host/Frame.h"

namespace plat::host {

bool WritePng(const std::string&) { return false; }

}  // namespace plat::host
