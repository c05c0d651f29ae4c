#include "core/Config.h"

#include <algorithm>
#include <vector>

#include "core/DataStream.h"
#include "core/State.h"
#include "platform/Dos.h"

namespace sylvanto {
namespace {

constexpr size_t kConfigLineBuffer = 256;  // a read takes at most 255 characters
constexpr long kConfigReadBytes = 4096;    // more than four such lines can use

bool IsDosPath(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// DOS paths ("A:\DATA") are case-blind and kept in upper case; Linux paths keep their case.
std::string Normalised(std::string path) {
    if (IsDosPath(path))
        std::transform(path.begin(), path.end(), path.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return path;
}

// The drive a path lies on: its letter for a DOS path, the hard disk for a
// Linux one, 0 (below any drive) for an empty path or a byte from 80h.
char DriveOf(std::string_view path) {
    if (path.empty()) return 0;
    unsigned char first = static_cast<unsigned char>(path[0]);
    if (first >= 0x80) return 0;
    if (first == '/') return 'C';
    return first >= 'a' && first <= 'z' ? static_cast<char>(first - 32) : static_cast<char>(first);
}

// A path on a floppy drive survives only when the program runs from that drive.
std::string ApplyFloppyRule(std::string path, const std::string& programDir, char programDrive) {
    char drive = DriveOf(path);
    return drive < 'C' && drive != programDrive ? programDir : path;
}

// The file's lines as a 256-byte line buffer returns them, CR LF read as LF.
std::vector<std::string> ConfigLines(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    std::vector<std::string> lines;
    for (size_t at = 0; at < plain.size();) {
        size_t end = plain.find('\n', at);
        size_t length = std::min(end == std::string::npos ? plain.size() - at : end - at + 1,
                                 kConfigLineBuffer - 1);
        lines.push_back(plain.substr(at, length));
        at += length;
    }
    return lines;
}

std::string WithoutTrailingSeparator(std::string path) {
    if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

std::string ReadConfigText() {
    auto file = dos::File::Open(ConfigFilePath(), dos::Mode::Read);
    if (!file) return {};
    std::string text(kConfigReadBytes, '\0');
    long got = file->Read(text.data(), kConfigReadBytes);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

}  // namespace

std::string ConfigFilePath() { return dos::ConfigDir() + "/SYLVANTO.CFG"; }

ConfigValues DefaultConfig(const std::string& programDir, const std::string& configDir) {
    return {programDir, configDir, configDir, false};
}

void ApplyConfigText(std::string_view text, const std::string& programDir, char programDrive,
                     ConfigValues& values) {
    std::vector<std::string> lines = ConfigLines(text);
    std::string* paths[] = {&values.path1, &values.savedPath2, &values.savedPath3};
    for (size_t i = 0; i < 3; ++i) {
        if (i >= lines.size()) return;
        std::string path = lines[i];
        if (!path.empty() && path.back() == '\n') path.pop_back();
        *paths[i] = i == 0 ? programDir : ApplyFloppyRule(Normalised(path), programDir, programDrive);
    }
    if (lines.size() > 3) values.svgaDefault = ParseNumber(lines[3]) >= 1;
}

std::string FormatConfig(const ConfigValues& values) {
    std::string text;
    for (const std::string* path : {&values.path1, &values.savedPath2, &values.savedPath3})
        text += Normalised(WithoutTrailingSeparator(*path)) + "\r\n";
    text += values.svgaDefault ? "1\r\n" : "0\r\n";
    return text;
}

void ReadConfig(const std::string& programDir) {
    ProgramDir = programDir;
    ConfigValues values = DefaultConfig(programDir, dos::ConfigDir());
    FirstRun = !dos::FileExists(ConfigFilePath());
    if (!FirstRun) ApplyConfigText(ReadConfigText(), programDir, dos::CurrentDrive(), values);
    SavedPath2 = values.savedPath2;
    SavedPath3 = values.savedPath3;
    SvgaDefault = values.svgaDefault;
    if (FirstRun) WriteConfig();
}

void WriteConfig() {
    const std::string path = ConfigFilePath();
    if (!FileExists(path) && !dos::MakeDir(dos::ConfigDir())) return;
    const std::string text = FormatConfig({ProgramDir, SavedPath2, SavedPath3, SvgaDefault});
    // A file that already holds these lines is left alone: writing it again
    // would only cost a flush to disk at every exit.
    if (ReadConfigText() == text) return;
    // A file marked read-only is left as it is, as DOS could not write it.
    auto file = dos::ReplacingFile::Create(path);
    if (file && file->Write(text.data(), static_cast<long>(text.size()))) file->Commit();
}

bool FileExists(const std::string& path) { return dos::FileExists(path); }

}  // namespace sylvanto
