// Checking a data file the way the browser reads it: every place where the
// browser would fail, cut, skip or show something its author probably did
// not mean, each with the line it concerns. The walk uses the browser's own
// line reader, loader, page reader, Find scan and picture lookups.
#pragma once
#include <string>
#include <vector>

namespace sylvanto::check {

struct Finding {
    long line = 0;  // 1-based; 0 when the finding concerns the whole file
    bool error = false;
    std::string message;
};

struct Report {
    bool unreadable = false;  // the file could not be read at all
    std::string reason;       // why, when unreadable
    std::vector<Finding> findings;  // in line order
    long pages = 0, links = 0, pictures = 0, bytes = 0;
    int Errors() const;
    int Warnings() const;
};

// Checks the data file at path. Pictures are looked up as the browser looks
// them up when the file's directory is its program directory and its
// working directory: the caller makes it both (ProgramDir and chdir).
Report CheckDataFile(const std::string& path);

// "FILE:LINE: error: MESSAGE" (no LINE for a finding about the whole file).
std::string FormatFinding(const std::string& file, const Finding& finding);

}  // namespace sylvanto::check
