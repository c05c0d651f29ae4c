/*
 * Runs poppler's command line tools through the shell and brings text into a form in which printed
 * output and text read back from a PDF can be compared. PdfText and PdfInfo get their data through
 * CommandOutput, while PrintedPages and LinesOfText work on strings alone.
 */
#include "PdfText.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace testsupport {

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// The last "-" sends the text to standard output, where CommandOutput picks it up, instead of to a
// file.
std::string PdfText(const std::string& path) { return CommandOutput("pdftotext -layout '" + path + "' -"); }

std::string PdfInfo(const std::string& path, const std::string& field) {
    const std::string info = CommandOutput("pdfinfo '" + path + "' 2>/dev/null");
    const size_t at = info.find(field + ":");
    if (at == std::string::npos) return "";
    const size_t start = info.find_first_not_of(' ', at + field.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

std::vector<std::string> PrintedPages(const std::string& text) {
    std::vector<std::string> pages;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\f', start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> lines;
        std::istringstream in(text.substr(start, end - start));
        // npos is the largest size_t, so the first line with text wins the min below.
        size_t indent = std::string::npos;
        for (std::string line; std::getline(in, line);) {
            line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            // On a line of blanks the search gives npos, and npos + 1 wraps to 0, so the whole
            // line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
            lines.push_back(line);
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::string page;
        // An empty line is shorter than any indent above 0, and substr would throw on it.
        for (const std::string& line : lines) page += (line.empty() ? line : line.substr(indent)) + "\n";
        pages.push_back(page);
        start = end + 1;
    }
    return pages;
}

std::string LinesOfText(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool lineStart = out.empty() || out.back() == '\n';
        if ((c == ' ' || c == '\n') && lineStart) continue;
        // A space at a line start was dropped above, so out is not empty here and back() is valid.
        if (c == ' ' && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

}  // namespace testsupport
