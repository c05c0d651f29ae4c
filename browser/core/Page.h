// The page on the screen: its record read from the data file, its link
// buttons laid out in two columns, and the loaded text of one link.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/LinkButton.h"

namespace sylvanto {

constexpr int kMaxLinks = 16;
constexpr int kDocColourCount = 5;
using DocColours = std::array<int, kDocColourCount>;

struct LinkRecord {
    std::string label;
    std::optional<std::string> picture256, picture16;
    DocColours colours256{}, colours16{};
    long bodyPosition = 0;  // offset of the first body line
    int bodyLines = 0;      // raw lines before "$EOP"
};

struct PageRecord {
    std::optional<std::string> title, picture256, picture16;
    int linkCount = 0;
    std::array<LinkRecord, kMaxLinks> links;
};

inline PageRecord CurrentPageRecord;
inline std::array<std::unique_ptr<LinkButton>, kMaxLinks> LinkButtons;

// Where a link button stands and the text it shows ("~3~ Uses").
struct LinkButtonPlace {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
};
inline std::array<LinkButtonPlace, kMaxLinks> LinkButtonPlaces;

// A picture line: none for a dot line, else the cleaned name.
std::optional<std::string> PictureField(const std::string& line);
// A colours line: the leading number, then the number after each
// following ","; values not given stay 0.
DocColours ParseColours(const std::string& line);

// Hot character of link i: 1-9, A-E, then I and J.
char LinkHotCharacter(int link);
// Places of the page's link buttons: one common width, eight to a column.
std::vector<LinkButtonPlace> LayoutLinkButtons(const PageRecord& page);

// Reads page number `page` of the data file at path into record (released
// first). False when the file, the offset or a header line fails; a link
// chunk that is missing or cut short only ends the links.
bool ReadPage(const std::string& path, int page, PageRecord& record);

// Reads CurrentPage into CurrentPageRecord and creates its LinkButtons;
// ends the program when the page cannot be read or memory runs low.
void ReadCurrentPage();
void ReleasePage();

// Body lines of the loaded link: own copies, and the null-ended array the
// document window reads (an entry past the end of the file stays null).
inline std::vector<std::string> LinkTextLines;
inline std::vector<const char*> LinkText;

inline constexpr const char* kCommonNamesTitle = "Common Herb Names";
bool IsCommonNamesPage(const PageRecord& page);

// Loads bodyLines raw lines from position, after the three table header
// lines in table form. False only when memory runs out; an unreadable data
// file leaves an empty text.
bool LoadLinkText(long position, int bodyLines, bool tableForm);
void FreeLinkText();

// Opens link i of the current page in the document window.
void OpenLink(int link);

}  // namespace sylvanto
