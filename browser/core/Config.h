// SYLVANTO.CFG: the 256-colour preference and three directory paths, read
// once at start-up and written on the first run and at every orderly end.
#pragma once
#include <string>
#include <string_view>

namespace sylvanto {

struct ConfigValues {
    std::string path1;       // the program's directory when the file was written
    std::string savedPath2;  // kept and written back; no other use
    std::string savedPath3;
    bool svgaDefault = false;
    bool operator==(const ConfigValues&) const = default;
};

inline std::string SavedPath2;
inline std::string SavedPath3;

std::string ConfigFilePath();

// Path 1 is the program's directory, the saved paths the config directory.
ConfigValues DefaultConfig(const std::string& programDir, const std::string& configDir);
// Reads the file's text over values: lines taken in order up to the first
// missing one, the floppy rule on the paths, line 4 clamped to 0 or 1.
// programDrive is the drive letter the program runs from ('A', 'B', 'C').
void ApplyConfigText(std::string_view text, const std::string& programDir, char programDrive,
                     ConfigValues& values);
// The four CR LF lines.
std::string FormatConfig(const ConfigValues& values);

// Sets ProgramDir, the saved paths, SvgaDefault and FirstRun; writes the
// file when it was missing.
void ReadConfig(const std::string& programDir);
// Writes the file with a new copy renamed over the old, so a failed or cut
// write leaves the previous file whole. Failures are not reported.
void WriteConfig();
bool FileExists(const std::string& path);

}  // namespace sylvanto
