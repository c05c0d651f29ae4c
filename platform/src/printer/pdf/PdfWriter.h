// Sheets of printed lines as a PDF document: real text in DejaVu Sans Mono,
// 80 columns across the paper inside the printer's margins, 66 lines down.
#pragma once
#include <string>
#include <vector>

#include "printer/LineSheets.h"

namespace printer::detail {

struct Paper {
    double widthPt, heightPt;
};
constexpr Paper kA4{595.276, 841.89}, kLetter{612.0, 792.0};

// The "paper" setting ("a4" or "letter", any case), else the locale's paper
// (LC_PAPER), else A4.
Paper ChosenPaper();

// 0 when cairo and pango could be opened, else ENODEV (a printer that is
// not there); the first time, the reason is told on standard error.
int PdfLibraryProblem();

// One page a sheet, written to fd; 0 or the errno of the write that failed.
int WritePdf(const std::vector<Sheet>& sheets, const Paper& paper, const std::string& creator, int fd);

}  // namespace printer::detail
