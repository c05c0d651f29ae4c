/*
 * Reads a page from the data file, creates its link buttons and fetches a link's text on demand.
 * ReadCurrentPage drops the old page, then ReadPage seeks to the offset held in PageIndex and
 * reads the header and the link chunks up to the start of the next page. A link record holds just
 * the position and line count of its body, which LoadLinkText uses to read the text later.
 * CurrentPageRecord, LinkButtons and LinkText are shared state, and ReleasePage empties them
 * together.
 */
#include "core/Page.h"

#include <algorithm>
#include <new>

#include "core/DataStream.h"
#include "core/FatalExit.h"
#include "core/FreeMemory.h"
#include "core/State.h"
#include "gui/ColourScheme.h"

namespace sylvanto {
namespace {

constexpr int kButtonHeight = 25;
constexpr int kRowStep = 33;  // height plus the gap of 8
constexpr int kFirstRowY = 122;
constexpr int kFirstColumnX = 40;
constexpr int kLinksPerColumn = 8;
constexpr int kMinButtonWidth = 200;
constexpr int kReservedHeaderLines = 4;  // three reserved lines and a reserved number
constexpr int kTableHeaderLines = 3;

constexpr const char* kTableHeader[kTableHeaderLines] = {
    "Ref Common Name        Genus            Species            Also Known As",
    "------------------------------------------------------------------------",
    "",
};

// The lines are known only by their order, so each must be read even when its content is dropped.
bool ReadPageHeader(DataStream& data, PageRecord& record, int& linkCount) {
    std::string line;
    if (!data.ReadDataLine(line)) return false;
    record.title = CleanField(line);
    if (!data.ReadDataLine(line)) return false;  // label: shown through the IndexText
    if (!data.ReadDataLine(line)) return false;
    record.picture256 = PictureField(line);
    if (!data.ReadDataLine(line)) return false;
    record.picture16 = PictureField(line);
    if (!data.ReadDataLine(line)) return false;
    // The clamp keeps the links inside their array: a count of 40 becomes 16 and a negative one
    // becomes 0.
    linkCount = static_cast<int>(std::clamp<long>(ParseNumber(CleanField(line)), 0, kMaxLinks));
    for (int i = 0; i < kReservedHeaderLines; ++i)
        if (!data.ReadDataLine(line)) return false;
    return true;
}

// One picture line and one colours line; a dot line leaves the colours unset.
bool ReadLinkLook(DataStream& data, std::optional<std::string>& picture, DocColours& colours) {
    std::string line;
    if (!data.ReadDataLine(line)) return false;
    picture = PictureField(line);
    if (!data.ReadDataLine(line)) return false;
    if (!IsDotLine(line)) colours = ParseColours(line);
    return true;
}

// The "$EOP" line is read but not counted, and a body without one runs to the end of the file. Raw
// lines are counted because LoadLinkText reads raw lines too.
int CountBodyLines(DataStream& data) {
    std::string line;
    int count = 0;
    while (data.ReadRawLine(line) && !StartsWithNoCase(line, "$EOP")) ++count;
    return count;
}

bool ReadLink(DataStream& data, long limit, LinkRecord& link) {
    // A marker found beyond limit belongs to a later page, so this page's links end here.
    if (!data.FindMarker("$program") || data.Tell() > limit) return false;
    std::string line;
    if (!data.ReadDataLine(line)) return false;
    link.label = CleanField(line);
    if (!ReadLinkLook(data, link.picture256, link.colours256)) return false;
    if (!ReadLinkLook(data, link.picture16, link.colours16)) return false;
    // The position has to be taken before CountBodyLines reads past the body.
    link.bodyPosition = data.Tell();
    link.bodyLines = CountBodyLines(data);
    return true;
}

void CreateLinkButtons() {
    const std::vector<LinkButtonPlace> places = LayoutLinkButtons(CurrentPageRecord);
    for (size_t i = 0; i < places.size(); ++i) {
        if (MemoryIsLow()) FatalExit(0, "Not enough free memory to run program.");
        const LinkButtonPlace& place = places[i];
        // DrawSearchMarks later places its marks by this copy.
        LinkButtonPlaces[i] = place;
        LinkButtons[i] = LinkButton::Create(place.x1, place.y1, place.x2, place.y2, place.text.c_str(),
                                            Scheme.ClrFace, Scheme.ClrHighlight, Scheme.ClrShadow,
                                            Scheme.ClrText, Scheme.ClrAccent, 1);
        if (!LinkButtons[i]) FatalExit(0, "Not enough free memory to run program.");
    }
}

}  // namespace

std::optional<std::string> PictureField(const std::string& line) {
    if (IsDotLine(line)) return std::nullopt;
    return CleanField(line);
}

// "7,0,15" gives 7, 0, 15, 0, 0. Each search starts just behind the last comma, because ++at has
// stepped over it; otherwise the same comma would be found again.
DocColours ParseColours(const std::string& line) {
    DocColours colours{};
    const std::string text = CleanField(line);
    colours[0] = static_cast<int>(ParseNumber(text));
    size_t at = 0;
    for (int i = 1; i < kDocColourCount; ++i) {
        at = text.find(',', at);
        if (at == std::string::npos) break;
        colours[i] = static_cast<int>(ParseNumber(std::string_view(text).substr(++at)));
    }
    return colours;
}

// Link 8 gives '9', link 9 'A', link 13 'E', link 14 'I' and link 15 'J'; F, G and H are not used.
char LinkHotCharacter(int link) {
    if (link < 9) return static_cast<char>('1' + link);
    if (link < 14) return static_cast<char>('A' + link - 9);
    return static_cast<char>('I' + link - 14);
}

std::vector<LinkButtonPlace> LayoutLinkButtons(const PageRecord& page) {
    const int count = std::clamp(page.linkCount, 0, kMaxLinks);
    int width = kMinButtonWidth;
    // The longest label sets the width for all: 20 characters need 8 * 20 + 46 = 206, while 19
    // need 198 and leave the minimum of 200.
    for (int i = 0; i < count; ++i)
        width = std::max(width, 8 * static_cast<int>(page.links[i].label.size()) + 46);
    std::vector<LinkButtonPlace> places(count);
    for (int i = 0; i < count; ++i) {
        LinkButtonPlace& place = places[i];
        // The second column starts 20 to the right of the first one's edge. At width 200, link 10
        // stands at x 260 and, in row 2, at y 122 + 2 * 33 = 188.
        place.x1 = i < kLinksPerColumn ? kFirstColumnX : width + 60;
        place.y1 = kFirstRowY + (i % kLinksPerColumn) * kRowStep;
        place.x2 = place.x1 + width;
        place.y2 = place.y1 + kButtonHeight;
        place.text = std::string("~") + LinkHotCharacter(i) + "~ " + page.links[i].label;
    }
    return places;
}

bool ReadPage(const std::string& path, int page, PageRecord& record) {
    record = PageRecord{};
    if (page < 0 || page >= static_cast<int>(PageIndex.size())) return false;
    std::unique_ptr<DataStream> data = DataStream::Open(path);
    if (!data) return false;
    const long offset = PageIndex[page]->Offset();
    // The last page has no successor, so its links may run to the end of the file.
    const long limit = page + 1 < static_cast<int>(PageIndex.size()) ? PageIndex[page + 1]->Offset() : data->Size();
    if (offset < 0 || offset >= data->Size() || !data->Seek(offset)) return false;
    int linkCount = 0;
    if (!ReadPageHeader(*data, record, linkCount)) return false;
    // The count rises only after a whole link was read, so a link cut short is left out and then
    // wiped by the loop below.
    while (record.linkCount < linkCount && ReadLink(*data, limit, record.links[record.linkCount]))
        ++record.linkCount;
    for (int i = record.linkCount; i < kMaxLinks; ++i) record.links[i] = LinkRecord{};
    return true;
}

void ReleasePage() {
    CurrentPageRecord = PageRecord{};
    for (auto& button : LinkButtons) button.reset();
    LinkButtonPlaces = {};
    FreeLinkText();
}

void ReadCurrentPage() {
    ReleasePage();
    if (!ReadPage(DataPath, CurrentPage, CurrentPageRecord)) {
        // ReadPage can fail with half a header stored, so the record is emptied again.
        CurrentPageRecord = PageRecord{};
        FatalExit(0, "Error reading data file.");
    }
    CreateLinkButtons();
}

// Only the start of the title is compared, and a page without a title is never in table form.
bool IsCommonNamesPage(const PageRecord& page) {
    return page.title && StartsWithNoCase(*page.title, kCommonNamesTitle);
}

// clear alone keeps the capacity, so shrink_to_fit asks for the memory back. The pointers go
// before the strings they point into.
void FreeLinkText() {
    LinkText.clear();
    LinkText.shrink_to_fit();
    LinkTextLines.clear();
    LinkTextLines.shrink_to_fit();
}

bool LoadLinkText(long position, int bodyLines, bool tableForm) {
    FreeLinkText();
    // Ten body lines in table form make 13 entries and a LinkText of 14, whose last entry stays
    // null as the end mark.
    const size_t entries = static_cast<size_t>(std::max(bodyLines, 0)) + (tableForm ? kTableHeaderLines : 0);
    try {
        LinkTextLines.reserve(entries);
        LinkText.assign(entries + 1, nullptr);
    } catch (const std::bad_alloc&) {
        FreeLinkText();
        return false;
    }
    std::unique_ptr<DataStream> data = DataStream::Open(DataPath);
    // LinkText already holds nothing but nulls here, which reads as an empty text.
    if (!data) return true;
    if (tableForm)
        for (const char* header : kTableHeader) LinkTextLines.emplace_back(header);
    std::string line;
    if (data->Seek(position))
        while (LinkTextLines.size() < entries && data->ReadRawLine(line))
            LinkTextLines.push_back(IsDotLine(line) ? std::string() : line);
    // The pointers are taken only after the last line is stored, since a vector that grows may
    // move its strings.
    for (size_t i = 0; i < LinkTextLines.size(); ++i) LinkText[i] = LinkTextLines[i].c_str();
    return true;
}

}  // namespace sylvanto
