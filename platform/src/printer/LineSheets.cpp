#include "printer/LineSheets.h"

#include <algorithm>
#include <array>

#include "Font.h"

namespace printer::detail {
namespace {

constexpr uint8_t kTab = 0x09, kLineFeed = 0x0A, kFormFeed = 0x0C, kReturn = 0x0D;

// The print head over a sheet of cells. A character struck over one already
// printed leaves the first on the page (as ink would), so that text
// underlined by overprinting stays readable.
class Head {
  public:
    void Strike(uint8_t ch) {
        if (column_ == kSheetColumns) {  // a long line goes on at the margin
            column_ = 0;
            NextLine();
        }
        overflowed_ = false;
        const char32_t c = ch < 0x80 ? ch : plat::detail::Cp437ToUnicode(ch);
        char32_t& cell = Cell();
        if (cell == U' ' && c != U'\u00a0') cell = c;  // FFh is a blank
        ++column_;
        used_ = true;
    }
    void Tab() {
        column_ = std::min((column_ / 8 + 1) * 8, kSheetColumns);
        used_ = true;
    }
    void Return() { column_ = 0; }
    void NextLine() {
        used_ = true;
        overflowed_ = false;
        if (++line_ == kSheetLines) {  // on to the next sheet, in the same column
            const int column = column_;
            Eject();
            column_ = column;
            overflowed_ = true;
        }
    }
    // A form feed right after a full sheet went on to a new one does not
    // eject that new, empty sheet as well; either way the head is at the margin.
    void FormFeed() {
        if (!overflowed_) Eject();
        column_ = 0;
        overflowed_ = false;
    }
    void Eject() {
        Sheet sheet;
        for (const auto& row : cells_) {
            std::string text;
            size_t end = row.size();
            while (end > 0 && row[end - 1] == U' ') --end;
            for (size_t i = 0; i < end; ++i) plat::detail::AppendUtf8(text, row[i]);
            sheet.push_back(std::move(text));
        }
        while (!sheet.empty() && sheet.back().empty()) sheet.pop_back();
        sheets_.push_back(std::move(sheet));
        Blank();
        line_ = column_ = 0;
        used_ = false;
    }
    std::vector<Sheet> Finish() {
        if (used_) Eject();
        return std::move(sheets_);
    }
    Head() { Blank(); }

  private:
    char32_t& Cell() { return cells_[static_cast<size_t>(line_)][static_cast<size_t>(column_)]; }
    void Blank() {
        for (auto& row : cells_) row.fill(U' ');
    }

    std::array<std::array<char32_t, kSheetColumns>, kSheetLines> cells_;
    std::vector<Sheet> sheets_;
    int line_ = 0, column_ = 0;
    bool used_ = false, overflowed_ = false;
};

}  // namespace

std::vector<Sheet> LayOutSheets(const uint8_t* bytes, size_t count) {
    Head head;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t ch = bytes[i];
        switch (ch) {
            case kReturn: head.Return(); break;
            case kLineFeed: head.NextLine(); break;
            case kFormFeed: head.FormFeed(); break;
            case kTab: head.Tab(); break;
            default:
                if (ch >= 0x20 && ch != 0x7F) head.Strike(ch);
        }
    }
    return head.Finish();
}

}  // namespace printer::detail
