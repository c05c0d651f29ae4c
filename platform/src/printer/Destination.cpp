/*
 * Turns the "printer" setting into a Destination and tells whether a job could start there.
 * ChosenDestination asks for the setting on each call; when it is empty, the choice rests on
 * probes of the system, such as a search of PATH for lp, a run of lpstat and the lookup of the
 * documents folder. Reachable then tests the chosen target without creating it. The time limit and
 * the last lpstat answer outlive a call, in static variables.
 */
#include "printer/Destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "StartDirectory.h"
#include "dos/OpenFile.h"
#include "printer/Child.h"
#include "printer/Port.h"
#include "printer/Testing.h"
#include "settings/Settings.h"

namespace printer {
namespace {

constexpr int kSpoolerTimeoutMs = 10000;
int spoolerTimeoutMs = kSpoolerTimeoutMs;

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string Home() {
    const std::string home = plat::settings::HomeDir();
    return home.empty() ? "/" : home;
}

bool WritableDirectory(const std::string& path) {
    return IsDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs ("$HOME/..." or an
// absolute path, in double quotes), or "".
std::string UserDirsDocuments() {
    std::ifstream in(plat::settings::ConfigHome() + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key has 19 characters with its opening quote, so a line needs at least 20; otherwise
        // that one quote would pass for the closing one too.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With the home /home/u, "$HOME/Docs" becomes /home/u/Docs. The first line that matches
        // decides, even when its value is then turned down as not absolute.
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        return value.empty() || value[0] != '/' ? "" : value;
    }
    return "";
}

}  // namespace

namespace testing {
void SetSpoolerTimeout(int ms) { spoolerTimeoutMs = ms > 0 ? ms : kSpoolerTimeoutMs; }
}  // namespace testing

namespace detail {

int SpoolerTimeoutMs() { return spoolerTimeoutMs; }

std::string DocumentsFolder() {
    for (const std::string& folder : {UserDirsDocuments(), Home() + "/Documents"})
        if (!folder.empty() && IsDirectory(folder)) return folder;
    return Home();
}

bool LpOnPath() {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The end itself is included, so that an empty last entry counts: "/bin:" gives "/bin" and
    // then "", which is looked up as ".".
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (IsExecutableFile((dir.empty() ? "." : dir) + "/lp")) return true;
        start = end + 1;
    }
    return false;
}

// lpstat -e names every destination CUPS knows, one a line (the default
// among them); nothing when there is none or no scheduler answers. One
// answer serves a few seconds: a print asks for the printer's status and
// then prints, and a scheduler that does not answer costs its time-out once.
bool CupsHasDestination() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point askedAt;
    static bool asked = false, has = false;
    if (asked && Clock::now() - askedAt < std::chrono::seconds(5)) return has;
    const ChildResult listed = RunChild({"lpstat", "-e"}, "", true, SpoolerTimeoutMs());
    has = listed.error == 0 && listed.exitStatus == 0 && listed.output.find_first_not_of(" \t\r\n") != std::string::npos;
    asked = true;
    // Taken after the run: an lpstat that used up its 10 s would otherwise leave an answer already
    // older than the 5 s it is meant to serve. A failure is remembered just like a success.
    askedAt = Clock::now();
    return has;
}

Destination ChosenDestination() {
    const std::string value = plat::settings::Value("printer");
    if (value.empty()) {
#ifdef MARBLEON_PDF
        // The search of PATH comes first, so lpstat is not run where there is no lp.
        if (LpOnPath() && CupsHasDestination()) return {Kind::Lp};
        return {Kind::Pdf, DocumentsFolder(), true};
#else
        return {LpOnPath() ? Kind::Lp : Kind::None};
#endif
    }
    if (value == "lp") return {Kind::Lp};
    // A bare "file:" names no path and falls through to None, as an unknown word does.
    if (value.rfind("file:", 0) == 0 && value.size() > 5)
        return {Kind::File, plat::detail::FromStartDirectory(value.substr(5))};
#ifdef MARBLEON_PDF
    if (value.rfind("pdf:", 0) == 0 && value.size() > 4) {
        const std::string path = plat::detail::FromStartDirectory(value.substr(4));
        return {Kind::Pdf, path, IsDirectory(path)};
    }
#endif
    return {Kind::None};
}

bool Reachable(const Destination& destination) {
    switch (destination.kind) {
        case Kind::None: return false;
        case Kind::Lp: return LpOnPath();
        case Kind::File: {
            // Opened without creating, since a question about the status must not leave an empty
            // file behind.
            const int fd = OpenPrinterFile(destination.path, false, nullptr);
            if (fd >= 0) close(fd);
            // A missing file will do if its folder is writable, because OpenFilePort creates it.
            // errno is still that of the failed open, as close runs only after a success.
            return fd >= 0 || (errno == ENOENT && WritableDirectory(dos::detail::DirectoryOf(destination.path)));
        }
        case Kind::Pdf:
#ifdef MARBLEON_PDF
            return PdfTargetProblem(destination.path, destination.inFolder) == 0;
#else
            return false;
#endif
    }
    return false;
}

}  // namespace detail
}  // namespace printer
