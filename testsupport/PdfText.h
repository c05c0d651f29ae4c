// What poppler's tools read from a PDF: for tests of the PDF printer.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

// Standard output of a shell command ("" when it cannot run).
std::string CommandOutput(const std::string& command);
// pdftotext -layout of the file: pages end with a form feed.
std::string PdfText(const std::string& path);
// One field of pdfinfo ("Pages", "Page size"), "" when missing.
std::string PdfInfo(const std::string& path, const std::string& field);

// The pages of printed text as pdftotext -layout gives them back: split at
// form feeds (nothing after the last one), CRs dropped, trailing blanks and
// blank lines dropped, and each page's common indent taken off.
std::vector<std::string> PrintedPages(const std::string& text);

// The lines that hold text, each with every run of spaces as one space and
// none at its start: what pdftotext gives back of a page for sure (it
// guesses the width of gaps and the height of runs of blank lines).
std::string LinesOfText(const std::string& text);

}  // namespace testsupport
