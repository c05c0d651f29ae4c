// The user's settings: each one from its environment variable
// (MARBLEON_ and the key in capitals, e.g. MARBLEON_PRINTER for "printer";
// MARBLEON_DATA_DIR for "data")
// when that is set and not empty, otherwise from the settings file,
// $XDG_CONFIG_HOME/marbleon/settings.ini (~/.config when unset).
//
// Every key the file may hold is listed in Keys() (Settings.cpp): that one
// table makes the commented default file, the help text and the check of
// the file's lines. A new setting gets its line there.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat::settings {

// The value of the setting named key ("printer", "backend", ...); "" when unset.
std::string Value(std::string_view key);

struct Key {
    const char* name;      // "printer"
    const char* choices;   // the values it takes, as shown to the user ("lp, none, file:PATH")
    const char* meaning;   // one line: what it does and its default
    std::vector<const char*> allowed;  // the only values it takes (one ending in ':' takes a path after it); empty = any text
};
const std::vector<Key>& Keys();

// The environment variable that overrides key.
std::string EnvironmentName(std::string_view key);

// $HOME, else the user's home in the password database; "" when neither says.
std::string HomeDir();
// $XDG_CONFIG_HOME (absolute), else ~/.config: where the programs keep their files.
std::string ConfigHome();
// The settings file's path.
std::string FilePath();

// Writes the commented default file when there is none (its directory made
// as needed); quietly does nothing where it cannot be written.
void WriteDefaultFile();

// The text of the commented default file.
std::string DefaultFileText();

// The settings and help lines every program's --help shows.
std::string HelpText();

namespace detail {
// Reads the file afresh on the next Value() (tests change XDG_CONFIG_HOME).
void Forget();
}  // namespace detail

}  // namespace plat::settings
