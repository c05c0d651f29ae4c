// The running program's name as it introduced itself to plat::Start
// ("sylvanto", "pagevu", ...; the executable's name before that).
#pragma once

namespace plat::detail {

const char* ProgramName();

}  // namespace plat::detail
