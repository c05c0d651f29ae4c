#include "settings/Settings.h"

#include <cctype>
#include <cstdlib>

namespace plat::settings {

namespace {

// MARBLEON_ and the key in capitals, but for the few whose variable says more.
std::string EnvironmentName(std::string_view key) {
    if (key == "data") return "MARBLEON_DATA_DIR";
    std::string name = "MARBLEON_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::string Value(std::string_view key) {
    const char* value = std::getenv(EnvironmentName(key).c_str());
    return value ? value : "";
}

}  // namespace plat::settings
