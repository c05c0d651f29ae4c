// The printed page a line printer makes of a byte stream: CR returns to
// the line start, LF advances a line, FF ends the sheet, TAB goes to the
// next multiple of 8, other control bytes do nothing. A sheet holds 66
// lines of 80 columns; a line that runs past column 80 goes on on the next
// line, a sheet that runs past line 66 on the next sheet. Bytes 80h-FFh
// are code page 437.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace printer::detail {

constexpr int kSheetLines = 66, kSheetColumns = 80;

// One sheet: its lines as UTF-8, trailing blanks removed ("" for a blank
// line), at most kSheetLines of them (trailing blank lines left out).
using Sheet = std::vector<std::string>;

// Every sheet of the job. A form feed always ejects its sheet (so two in a
// row give a blank one); the sheet in the printer at the end of the job
// comes out only when something was printed or moved on it.
std::vector<Sheet> LayOutSheets(const uint8_t* bytes, size_t count);

}  // namespace printer::detail
