// The user's settings: each one from its environment variable
// (MARBLEON_ and the key in capitals, e.g. MARBLEON_PRINTER for "printer";
// MARBLEON_DATA_DIR for "data")
// when that is set and not empty, otherwise from the settings file.
#pragma once
#include <string>
#include <string_view>

namespace plat::settings {

// The value of the setting named key ("printer", "backend", ...); "" when unset.
std::string Value(std::string_view key);

}  // namespace plat::settings
