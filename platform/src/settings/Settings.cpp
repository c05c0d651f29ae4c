#include "settings/Settings.h"

#include <cctype>
#include <cstdlib>

namespace plat::settings {

namespace {

std::string EnvironmentName(std::string_view key) {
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
