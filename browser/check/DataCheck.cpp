#include "check/DataCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "check/Pictures.h"
#include "check/SourceLines.h"
#include "core/DataIndex.h"
#include "core/DataStream.h"
#include "core/Page.h"
#include "core/State.h"
#include "features/DocumentWindow.h"
#include "features/Search.h"
#include "gui/ItemListDialog.h"

namespace sylvanto::check {
namespace {

constexpr size_t kSubtitleChars = 9;   // what the banner shows of the label
constexpr int kPageHeaderLines = 9;
constexpr int kLinkHeaderLines = 5;
constexpr int kScreenRight = 639;
constexpr uint64_t kLargestFile = UINT32_MAX;  // page offsets are 32-bit

const char* const kPageFields[kPageHeaderLines] = {
    "title", "label", "256-colour banner", "16-colour banner", "link count",
    "first reserved line", "second reserved line", "third reserved line", "reserved number"};
const char* const kLinkFields[kLinkHeaderLines] = {"label", "256-colour picture", "256-colour colours",
                                                   "16-colour picture", "16-colour colours"};
const char* const kMarkers[] = {"$DOC", "$EOC", "$market", "$startup", "$issue", "$program", "$EOP"};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// The marker a line begins with ("" for none), as the browser's readers see it.
std::string MarkerOf(const std::string& line) {
    for (const char* marker : kMarkers)
        if (StartsWithNoCase(line, marker)) return marker;
    return "";
}

// An ignorable line that holds text: it starts with a control byte or a
// byte from 80h rather than being blank or a ";" comment. "" when not.
std::string SkippedTextByte(const std::string& line, bool centringAllowed) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const unsigned char c = static_cast<unsigned char>(line[first]);
    if (c == ';' || (c >= 0x20 && c < 0x80) || (centringAllowed && c == 0x03)) return "";
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", c);
    return text;
}

struct Field {
    std::string line;  // as read (raw, uncleaned)
    long offset = -1;
};

struct LinkSource {
    long markerOffset = 0;
    Field fields[kLinkHeaderLines];
    int fieldsRead = 0;
    bool closed = false;
};

struct PageSource {
    long markerOffset = 0;
    long titleOffset = 0;  // where the browser's index points
    Field fields[kPageHeaderLines];
    int fieldsRead = 0;
    std::vector<LinkSource> links;
    bool closed = false;
    std::string Title() const { return fieldsRead > 0 ? CleanField(fields[0].line) : ""; }
    bool Wide() const { return StartsWithNoCase(Title(), kCommonNamesTitle); }
};

class Checker {
  public:
    Checker(const std::string& path, const SourceLines& lines, Report& report)
        : path_(path), lines_(lines), report_(report) {}

    void Run(DataStream& data) {
        std::string line;
        while (data.ReadRawLine(line)) Take(data, line);
        EndPage(true);
        for (const PageSource& page : pages_) CheckPage(page);
        CheckTitlesApart();
        CheckStartPage();
        report_.pages = static_cast<long>(pages_.size());
        report_.pictures = static_cast<long>(pictures_.size());
    }

  private:
    enum class State { Outside, Global, PageHeader, BetweenLinks, LinkHeader, Body };

    void Add(long offset, bool error, const std::string& message) {
        report_.findings.push_back({offset < 0 ? 0 : lines_.LineOf(offset), error, message});
    }

    PageSource& Page() { return pages_.back(); }
    LinkSource& Link() { return Page().links.back(); }
    std::string PageName() { return Quote(Page().Title()); }
    std::string LinkName() {
        const LinkSource& link = Link();
        return Quote(link.fieldsRead > 0 ? CleanField(link.fields[0].line) : "");
    }

    void Take(DataStream& data, const std::string& line) {
        const long offset = data.LineStart();
        const std::string marker = MarkerOf(line);
        if (marker == "$issue") {
            EndPage(false);
            pages_.push_back({});
            Page().markerOffset = offset;
            Page().titleOffset = data.Tell();
            state_ = State::PageHeader;
            return;
        }
        switch (state_) {
            case State::Body: return TakeBodyLine(line, marker, offset);
            case State::PageHeader: return TakeHeaderLine(line, marker, offset, false);
            case State::LinkHeader: return TakeHeaderLine(line, marker, offset, true);
            case State::BetweenLinks: return TakeBetweenLinks(line, marker, offset);
            case State::Global:
            case State::Outside: return TakeOutside(line, marker, offset);
        }
    }

    void TakeOutside(const std::string& line, const std::string& marker, long offset) {
        if (marker == "$DOC" || marker == "$market" || marker == "$startup") {
            state_ = State::Global;
            globalLinesLeft_ = marker == "$DOC" ? 2 : 1;
            if (marker == "$startup" && startupOffset_ < 0) startupOffset_ = -2;
            return;
        }
        if (marker == "$EOC") {
            state_ = State::Outside;
            return;
        }
        if (marker == "$program") {
            if (pages_.empty()) Add(offset, true, "\"$program\" before the first page: no page holds this link");
            else Add(offset, true, "\"$program\" after the \"$EOC\" of page " + PageName() +
                                       ", where Find never reads it");
            return;
        }
        if (marker == "$EOP") return Add(offset, false, "\"$EOP\" with no link open");
        if (IsIgnorableLine(line)) {
            if (state_ == State::Global && globalLinesLeft_ > 0) WarnSkipped(line, offset, "chunk's value");
            return;
        }
        if (state_ == State::Global && globalLinesLeft_ > 0) {
            if (startupOffset_ == -2) startupOffset_ = offset;
            --globalLinesLeft_;
            return;
        }
        Add(offset, false, "text outside any chunk is never read");
    }

    void WarnSkipped(const std::string& line, long offset, const std::string& inPlaceOf) {
        const std::string byte = SkippedTextByte(line, false);
        if (byte.empty()) return;
        std::string message = "line starts with byte " + byte + ", so the reader skips it";
        if (!inPlaceOf.empty()) message += " and takes the next line as the " + inPlaceOf;
        Add(offset, false, message);
    }

    void TakeHeaderLine(const std::string& line, const std::string& marker, long offset, bool link) {
        const int count = link ? kLinkHeaderLines : kPageHeaderLines;
        const char* const* names = link ? kLinkFields : kPageFields;
        int& read = link ? Link().fieldsRead : Page().fieldsRead;
        Field* fields = link ? Link().fields : Page().fields;
        if (!marker.empty()) {
            const std::string whose = link ? "link " + LinkName() + " of page " + PageName() : "page " + PageName();
            Add(offset, true, whose + " is cut short: " + Quote(marker) + " stands where its " + names[read] +
                                  " belongs (" + (link ? "a link begins with five lines: label, then picture and "
                                                         "colours for 256 and for 16 colours"
                                                       : "a page begins with nine lines: title, label, two "
                                                         "banners, link count, three reserved lines and a "
                                                         "reserved number") + ")");
            read = count;
            state_ = State::BetweenLinks;
            if (link) Link().closed = marker == "$EOP";
            if (marker != "$EOP") TakeBetweenLinks(line, marker, offset);
            return;
        }
        if (IsIgnorableLine(line)) return WarnSkipped(line, offset, std::string(link ? "link's " : "page's ") + names[read]);
        fields[read++] = {line, offset};
        if (read == count) state_ = link ? State::Body : State::BetweenLinks;
    }

    void TakeBetweenLinks(const std::string& line, const std::string& marker, long offset) {
        if (marker == "$program") {
            Page().links.push_back({});
            Link().markerOffset = offset;
            ++report_.links;
            if (Page().links.size() == kMaxLinks + 1)
                Add(offset, false, "link 17 of page " + PageName() + ": a page shows at most 16 links");
            state_ = State::LinkHeader;
        } else if (marker == "$EOC") {
            Page().closed = true;
            state_ = State::Outside;
        } else if (marker == "$EOP") {
            Add(offset, false, "\"$EOP\" with no link open");
        } else if (!marker.empty()) {
            Add(offset, false, Quote(marker) + " inside page " + PageName() + " (before its \"$EOC\")");
            TakeOutside(line, marker, offset);
        } else if (!IsIgnorableLine(line)) {
            Add(offset, false, "text between the links of page " + PageName() +
                                   " is never shown (a link begins with \"$program\")");
        }
    }

    void TakeBodyLine(const std::string& line, const std::string& marker, long offset) {
        if (marker == "$EOP") {
            Link().closed = true;
            state_ = State::BetweenLinks;
            return;
        }
        if (marker == "$program") {
            Add(offset, true, "\"$program\" inside the text of link " + LinkName() +
                                  ": that link has no \"$EOP\" before it");
            state_ = State::BetweenLinks;
            return TakeBetweenLinks(line, marker, offset);
        }
        if (marker == "$EOC") {
            Add(offset, true, "\"$EOC\" inside the text of link " + LinkName() +
                                  ": the link has no \"$EOP\" before it, and Find stops reading the page here");
            Page().closed = true;
            state_ = State::Outside;
            return;
        }
        CheckBodyLine(line, offset);
    }

    void CheckBodyLine(const std::string& line, long offset) {
        if (const std::string byte = SkippedTextByte(line, true); !byte.empty())
            Add(offset, false, "Find skips this line: it starts with byte " + byte);
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            Add(offset, false, "a tab (column " + std::to_string(tab + 1) + ") shows as a symbol, not as spaces");
        if (IsDotLine(line) || lines_.IsSplit(offset)) return;
        const size_t shown = line.size() - (!line.empty() && line[0] == '\x03' ? 1 : 0);
        const size_t columns = static_cast<size_t>(LinkWindowTextColumns(Page().Wide()));
        if (shown > columns)
            Add(offset, false, "line is " + std::to_string(shown) + " characters wide; the window shows " +
                                   std::to_string(columns) + " (the rest is cut)");
    }

    // A page without "$EOC" matters only when another page follows it.
    void EndPage(bool atEnd) {
        if (pages_.empty() || pageEnded_ == pages_.size()) return;
        pageEnded_ = pages_.size();
        PageSource& page = Page();
        if (state_ == State::PageHeader) {
            Add(page.markerOffset, true, "page " + PageName() + " is cut short: its header has " +
                                             std::to_string(page.fieldsRead) + " of 9 lines, so the browser " +
                                             "stops with \"Error reading data file.\" when it shows the page");
        } else if (state_ == State::LinkHeader || state_ == State::Body) {
            Add(Link().markerOffset, true, "link " + LinkName() + " of page " + PageName() + " has no \"$EOP\"" +
                                               (atEnd ? ", so Find never finds it" : ": its text runs on into the next page"));
        } else if (!page.closed && !atEnd) {
            Add(page.markerOffset, true, "page " + PageName() +
                                             " has no \"$EOC\": Find reads on into the next page");
        }
        state_ = State::Outside;
    }

    // --- what each page shows ---

    void CheckPage(const PageSource& page) {
        if (page.fieldsRead < kPageHeaderLines) return;
        const Field& title = page.fields[0];
        const Field& label = page.fields[1];
        const std::string indexText = MakeIndexText(title.line, label.line);
        CheckTitle(title, label, indexText);
        CheckBanner(page.fields[2], 25);
        CheckBanner(page.fields[3], 18);
        CheckLinkCount(page);
        for (size_t i = 0; i < page.links.size(); ++i) CheckLink(page, page.links[i], indexText);
        CheckFoundByName(page);
    }

    // A title or label longer than the index keeps of it; true when it was.
    bool WarnIfCut(const Field& field, const char* what, const std::string& text) {
        if (text.size() <= kIndexPartChars) return false;
        Add(field.offset, false, std::string(what) + " is " + std::to_string(text.size()) +
                                     " characters: only the first " + std::to_string(kIndexPartChars) + " are kept");
        return true;
    }

    void CheckTitle(const Field& title, const Field& label, const std::string& indexText) {
        const std::string name = CleanField(title.line);
        WarnIfCut(title, "title", name);
        if (!IsDotLine(label.line)) {
            const std::string text = CleanField(label.line);
            if (!WarnIfCut(label, "label", text) && text.size() > kSubtitleChars && name.find('(') == std::string::npos)
                Add(label.offset, false, "the banner shows " + std::to_string(kSubtitleChars) +
                                             " characters of the label: " + Quote(text.substr(0, kSubtitleChars)));
        }
        if (name.find('(') != std::string::npos)
            Add(title.offset, false, "title holds \"(\", so the banner's subtitle starts there instead of at the label");
        if (indexText.size() > static_cast<size_t>(kItemListTextColumns))
            Add(title.offset, false, "Go To shows " + std::to_string(kItemListTextColumns) + " characters of " +
                                         Quote(indexText) + ": " +
                                         Quote(indexText.substr(0, kItemListTextColumns)));
        const size_t apart = static_cast<size_t>(kItemListTextColumns);
        std::string key = indexText.substr(0, apart);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        titles_.push_back({key, title.offset, indexText});
    }

    void CheckLinkCount(const PageSource& page) {
        const Field& count = page.fields[4];
        const std::string text = CleanField(count.line);
        const long declared = ParseNumber(text);
        const size_t digit = text.find_first_of("0123456789");
        if (digit == std::string::npos)
            Add(count.offset, false, "link count " + Quote(text) + " is not a number: it reads as 0");
        else if (declared > kMaxLinks)
            Add(count.offset, false, "link count " + std::to_string(declared) +
                                         " is more than 16: a page shows at most 16 links");
        const long present = static_cast<long>(page.links.size());
        if (std::max(declared, 0L) != present)
            Add(count.offset, false, "link count says " + std::to_string(declared) + " but " +
                                         std::to_string(present) + (present == 1 ? " link follows" : " links follow") +
                                         ": the page shows " + std::to_string(ShownLinks(page)));
    }

    // How many links the browser's page reader takes from the page.
    int ShownLinks(const PageSource& page) {
        const size_t position = static_cast<size_t>(&page - pages_.data());
        PageRecord record;
        if (position < PageIndex.size() && PageIndex[position]->Offset() == static_cast<uint32_t>(page.titleOffset) &&
            ReadPage(path_, static_cast<int>(position), record))
            return record.linkCount;
        return 0;
    }

    void CheckLink(const PageSource& page, const LinkSource& link, const std::string& indexText) {
        if (link.fieldsRead < kLinkHeaderLines) return;
        const std::string label = CleanField(link.fields[0].line);
        const long labelOffset = link.fields[0].offset;
        const bool twoColumns = page.links.size() > static_cast<size_t>(kMaxLinks / 2);
        PageRecord sample;
        sample.linkCount = twoColumns ? kMaxLinks / 2 + 1 : 1;
        sample.links[0].label = label;
        const LinkButtonPlace last = LayoutLinkButtons(sample).back();
        if (last.x2 > kScreenRight)
            Add(labelOffset, false, "link label is " + std::to_string(label.size()) +
                                        " characters: the buttons run off the right of the screen" +
                                        (twoColumns ? " (at most 30 with more than 8 links)" : ""));
        // The window shows at most kDocumentTitleChars of its title, and its band fewer.
        const std::string title = label + " From " + indexText;
        const size_t band = static_cast<size_t>(LinkWindowTitleColumns(page.Wide()));
        if (std::min(title.size(), kDocumentTitleChars) > band)
            Add(labelOffset, false, "the window title " + Quote(title) + " is " + std::to_string(title.size()) +
                                        " characters; its band holds " + std::to_string(band));
        for (int mode : {25, 18}) {
            const Field& picture = link.fields[mode == 25 ? 1 : 3];
            const Field& colours = link.fields[mode == 25 ? 2 : 4];
            CheckLinkPicture(picture, colours, mode, page.Wide());
        }
    }

    void CheckBanner(const Field& field, int mode) {
        const std::optional<std::string> name = PictureField(field.line);
        if (!name) return;
        Note(*name);
        for (const PictureProblem& problem : BannerProblems(*name, mode))
            Add(field.offset, problem.error, problem.message);
    }

    void CheckLinkPicture(const Field& field, const Field& colours, int mode, bool wide) {
        const std::optional<std::string> name = PictureField(field.line);
        if (!name) return;
        Note(*name);
        const std::optional<DocColours> given =
            IsDotLine(colours.line) ? std::nullopt : std::optional<DocColours>(ParseColours(colours.line));
        for (const PictureProblem& problem : LinkPictureProblems(*name, mode, wide, given))
            Add(problem.aboutColours ? colours.offset : field.offset, problem.error, problem.message);
    }

    void Note(const std::string& name) {
        std::string key = name;
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        pictures_.insert(key);
    }

    // Find lists a page when one of its links holds every word searched for.
    void CheckFoundByName(const PageSource& page) {
        const std::string title = page.Title();
        if (page.links.empty() || title.find_first_not_of(' ') == std::string::npos) return;
        const std::array<bool, kMaxLinks> marks = FoundLinkMarks(path_, page.titleOffset, title);
        if (std::none_of(marks.begin(), marks.end(), [](bool mark) { return mark; }))
            Add(page.fields[0].offset, false, "no link of page " + Quote(title) +
                                                  " holds every word of its title, so Find cannot find it by name");
    }

    void CheckTitlesApart() {
        std::map<std::string, long> first;
        for (const TitleSeen& seen : titles_) {
            auto [at, fresh] = first.emplace(seen.key, seen.offset);
            if (!fresh)
                Add(seen.offset, false, "page " + Quote(seen.indexText) + " reads the same in Go To as the page on line " +
                                            std::to_string(lines_.LineOf(at->second)) + ": Go To cannot tell them apart");
        }
    }

    void CheckStartPage() {
        if (!StartPageText || startupOffset_ < 0 || PageIndex.empty()) return;
        const std::string& wanted = *StartPageText;
        auto same = [](const std::string& a, const std::string& b) { return a.size() == b.size() && StartsWithNoCase(a, b); };
        for (const auto& entry : PageIndex)
            if (same(entry->IndexText(), wanted)) return;
        std::string message = "start page " + Quote(wanted) + " names no page, so the browser starts at the first";
        for (const auto& entry : PageIndex) {
            const std::string& text = entry->IndexText();
            if (StartsWithNoCase(text, wanted) || StartsWithNoCase(wanted, text.substr(0, text.find(" (")))) {
                message += " (a page is named by its title and \" (label)\": " + Quote(text) + "?)";
                break;
            }
        }
        Add(startupOffset_, false, message);
    }

    struct TitleSeen {
        std::string key;
        long offset;
        std::string indexText;
    };

    const std::string& path_;
    const SourceLines& lines_;
    Report& report_;
    State state_ = State::Outside;
    int globalLinesLeft_ = 0;
    long startupOffset_ = -1;  // line after the first "$startup"; -2 while looking for it
    std::vector<PageSource> pages_;
    size_t pageEnded_ = 0;
    std::vector<TitleSeen> titles_;
    std::set<std::string> pictures_;
};

// Where the loader's verdict lies, found with the loader's own steps.
long VerdictOffset(const std::string& path, const std::string& verdict) {
    auto data = DataStream::Open(path);
    if (!data) return -1;
    std::string line;
    auto after = [&](const char* marker, int significant) -> long {
        data->Seek(0);
        if (!data->FindMarker(marker)) return -1;
        long at = data->LineStart();
        for (int i = 0; i < significant && data->ReadDataLine(line); ++i) at = data->LineStart();
        return at;
    };
    if (verdict.find("valid DOC") != std::string::npos) return after("$DOC", 1);
    if (verdict.find("Invalid DOC") != std::string::npos) return after("$DOC", 1);
    if (verdict.find("new format") != std::string::npos) return after("$DOC", 2);
    if (verdict.find("Invalid MARKET") != std::string::npos) return after("$market", 0);
    if (verdict.find("Invalid STARTUP") != std::string::npos) return after("$startup", 0);
    if (verdict.find("Invalid ISSUE") != std::string::npos) {
        long last = -1;
        data->Seek(0);
        while (data->FindMarker("$issue")) last = data->LineStart();
        return last;
    }
    return -1;
}

std::string VerdictHint(const std::string& verdict, bool located) {
    if (verdict.find("valid DOC") != std::string::npos)
        return located ? "the first line after \"$DOC\" must begin with \"SBIB\"" : "the file has no \"$DOC\" line";
    if (verdict.find("Invalid DOC") != std::string::npos) return "\"$DOC\" has no version line after \"SBIB\"";
    if (verdict.find("new format") != std::string::npos) return "the format version must be 1";
    if (verdict.find("valid MARKET") != std::string::npos) return "the file has no \"$market\" line";
    if (verdict.find("Invalid MARKET") != std::string::npos) return "\"$market\" has no value line after it";
    if (verdict.find("Invalid STARTUP") != std::string::npos) return "\"$startup\" has no page name after it";
    if (verdict.find("Invalid ISSUE") != std::string::npos) return "the last page ends before its title and label";
    if (verdict.find("no valid data") != std::string::npos) return "the file has no page (no \"$issue\" line)";
    return "the browser cannot load the file";
}

void CheckWholeFile(const SourceLines& lines, Report& report) {
    if (lines.StartsWithByteOrderMark())
        report.findings.push_back({1, false, "the file begins with a UTF-8 byte order mark, which the reader takes as "
                                             "part of the first line"});
    for (const SourceLines::LongLine& line : lines.LongLines())
        report.findings.push_back({line.number, false, "line is " + std::to_string(line.bytes) +
                                                           " bytes long with its line end; the reader takes at most " +
                                                           std::to_string(kLineBound - 1) +
                                                           " bytes a line, so the rest is read as a line of its own"});
    if (!lines.EndsWithLineEnd())
        report.findings.push_back({lines.Count(), false, "the file does not end with a line end, so the reader "
                                                         "loses the last character of this line"});
}

bool ReadWhole(const std::string& path, std::string& bytes, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info{};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) close(fd);
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > kLargestFile) {
        close(fd);
        reason = "larger than 4 GiB: the browser's page offsets are 32 bits";
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(done);
    return true;
}

}  // namespace

int Report::Errors() const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.error; }));
}

int Report::Warnings() const { return static_cast<int>(findings.size()) - Errors(); }

Report CheckDataFile(const std::string& path) {
    Report report;
    std::string bytes;
    if (!ReadWhole(path, bytes, report.reason)) {
        report.unreadable = true;
        return report;
    }
    report.bytes = static_cast<long>(bytes.size());
    const SourceLines lines(bytes);
    auto data = DataStream::Open(path);
    if (!data) {
        report.findings.push_back({0, true, "the browser opens the data file for update and cannot (a file with no "
                                            "write permission counts as read-only): it stops with \"Data file "
                                            "contains no valid data.\""});
        return report;
    }
    PageIndex.clear();
    StartPageText.reset();
    const std::string verdict = IndexDataFile(path);
    if (!verdict.empty()) {
        const long offset = VerdictOffset(path, verdict);
        report.findings.push_back({offset < 0 ? 0 : lines.LineOf(offset), true,
                                   VerdictHint(verdict, offset >= 0) + ": the browser stops with " + Quote(verdict)});
    }
    CheckWholeFile(lines, report);
    Checker(path, lines, report).Run(*data);
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    PageIndex.clear();
    StartPageText.reset();
    return report;
}

std::string FormatFinding(const std::string& file, const Finding& finding) {
    std::string text = file + ":";
    if (finding.line > 0) text += std::to_string(finding.line) + ":";
    return text + (finding.error ? " error: " : " warning: ") + finding.message;
}

}  // namespace sylvanto::check
