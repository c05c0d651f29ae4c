// The program's place, the drive, and DOS-style names on the Linux file system.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Dos.h"
#include "settings/Settings.h"

namespace dos {
namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The first entry of `dir` (in byte order) that equals `name` without regard to case.
bool FindNoCase(const std::string& dir, const std::string& name, std::string& found) {
    DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
    if (!stream) return false;
    std::vector<std::string> matches;
    while (dirent* entry = readdir(stream)) {
        if (EqualNoCase(entry->d_name, name)) matches.push_back(entry->d_name);
    }
    closedir(stream);
    if (matches.empty()) return false;
    found = *std::min_element(matches.begin(), matches.end());
    return true;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The directory from the command line, kept absolute.
std::string chosenDataDir;

// dir as an absolute path without a trailing "/", its letter case found as
// for any other name.
std::string AbsoluteDir(const std::string& dir) {
    std::string path = ResolvePath(dir);
    if (char* real = realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    } else if (path.front() != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here)) path = std::string(here) + "/" + path;
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The data directory the user chose, "" when none.
std::string DataDirOverride() {
    if (!chosenDataDir.empty()) return chosenDataDir;
    const std::string setting = plat::settings::Value("data");
    return setting.empty() ? "" : AbsoluteDir(setting);
}

// An installed program finds its data in ../share/marbleon/sylvanto beside
// its bin directory, unless the data file is beside the program itself (the
// build tree, a copied folder).
std::string InstalledDataDir(const std::string& executableDir) {
    std::string data;
    if (FindNoCase(executableDir.empty() ? "/" : executableDir, "SYLVANTO.DAT", data)) return executableDir;
    const std::string prefix = executableDir.substr(0, executableDir.rfind('/'));
    const std::string installed = prefix + "/share/marbleon/sylvanto";
    return IsDirectory(installed) ? installed : executableDir;
}

}  // namespace

void UseDataDir(const std::string& dir) { chosenDataDir = dir.empty() ? "" : AbsoluteDir(dir); }

std::string DataDir() {
    const std::string chosen = DataDirOverride();
    return chosen.empty() ? ProgramDir() : chosen;
}

std::string ExecutableDir() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(length));
    if (char* real = realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    // A program in "/" gives "", as one in the root of C: gives "C:".
    return path.substr(0, path.rfind('/'));
}

std::string ProgramDir() { return InstalledDataDir(ExecutableDir()); }

std::string ConfigDir() { return plat::settings::ConfigHome() + "/marbleon/sylvanto"; }

char CurrentDrive() {
    const char* drive = std::getenv("MARBLEON_DRIVE");
    if (drive && drive[0] && !drive[1]) {
        char letter = static_cast<char>(drive[0] & ~0x20);
        if (letter == 'A' || letter == 'B') return letter;
    }
    return 'C';
}

std::string ResolvePath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) return path;

    const bool absolute = path.front() == '/';
    const bool trailingSlash = path.size() > 1 && path.back() == '/';
    std::string resolved = absolute ? "/" : "";
    bool matching = true;
    for (const std::string& part : SplitComponents(path)) {
        std::string next = part;
        if (matching && !Exists(resolved + part) && !FindNoCase(resolved, part, next)) matching = false;
        resolved += next;
        resolved += '/';
    }
    if (resolved.size() > 1 && !trailingSlash) resolved.pop_back();
    return resolved;
}

bool FileExists(const std::string& name) { return File::Open(name, Mode::Read) != nullptr; }

bool MakeDir(const std::string& name) {
    std::string target = ResolvePath(name);
    if (target.empty()) return false;
    for (size_t slash = target.find('/', 1); slash != std::string::npos; slash = target.find('/', slash + 1)) {
        std::string prefix = target.substr(0, slash);
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(target.c_str(), 0777) != 0 && errno != EEXIST) return false;
    return IsDirectory(target);
}

bool ChangeDir(const std::string& name) { return chdir(ResolvePath(name).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    return rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

bool RemoveFile(const std::string& name) { return unlink(ResolvePath(name).c_str()) == 0; }

}  // namespace dos
