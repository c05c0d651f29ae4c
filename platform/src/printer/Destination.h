// Where print jobs go, from the "printer" setting: "lp", "file:PATH",
// "pdf:PATH" (PATH a directory: a new PDF there for each job), "none".
// Unset: lp when CUPS reports a destination, else PDFs in the user's
// documents folder.
#pragma once
#include <string>

namespace printer::detail {

enum class Kind { None, Lp, File, Pdf };

struct Destination {
    Kind kind = Kind::None;
    std::string path;       // File and Pdf
    bool inFolder = false;  // Pdf: path is a folder that gets a new file a job
};

Destination ChosenDestination();
// Whether a job could start there now (the port's status).
bool Reachable(const Destination& destination);

// XDG_DOCUMENTS_DIR from user-dirs.dirs, else ~/Documents, else ~.
std::string DocumentsFolder();
bool CupsHasDestination();
bool LpOnPath();

// Opens a printer file for writing without blocking on a FIFO; -1 with
// errno (ENXIO for anything but a regular file or a character device).
int OpenPrinterFile(const std::string& path, bool create, bool* regular);

// How long lp and lpstat may take (10 s; tests make it shorter).
int SpoolerTimeoutMs();

}  // namespace printer::detail
