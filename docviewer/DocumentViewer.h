// The self-displaying document on the 80x25 text screen: one-row scrolls
// by line and screen, page stops, Home and End, go to a line or page, the
// key box, printing and writing the text file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Box.h"
#include "DocumentBlock.h"
#include "ViewerIo.h"

namespace docviewer {

constexpr uint8_t kTextAttr = 0x17, kKeyBoxAttr = 0x70, kGoToAttr = 0x03, kMakeFileAttr = 0x30,
                  kPrintAttr = 0x5F, kTypedAttr = 0x0E, kExitAttr = 0x07;
constexpr int kScreenRows = 25, kScreenCols = 80;

// Extended scan codes of the command keys.
namespace scan {
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, End = 79, Down = 80, PgDn = 81, AltP = 25,
              AltF = 33, F1 = 59;
}

struct ViewState {
    size_t aboveTop = 0;     // the line just above the top row
    size_t belowBottom = 0;  // the line just below the bottom row
    int topLine = 1;
    int topPage = 1;  // a page-break line in the top row belongs to the page before
    int lastKey = 0;  // extended scan code, or an ordinary key in lower case
    bool scrollForward = true;
    bool areaSaved = false;
    bool helpShown = false;
    bool afterOutput = false;
};

class DocumentViewer {
  public:
    DocumentViewer(const DocumentBlock& doc, ViewerIo io);

    // The first screen, then the command loop until Esc ends it with the
    // screen cleared.
    void Run();
    void Start();
    // Carries out one command key; false when it ends the program.
    bool Command(uint16_t key);

    const ViewState& view() const { return view_; }
    // Start of line n (1 = first text line, 0 = the dummy line).
    size_t LineStart(int n) const;

  private:
    struct Anchors {
        size_t homeAbove, homeBelow, endAbove, endBelow;
    };

    // Lines, clamped at the sentinel so nothing past it is ever read.
    size_t Next(size_t p) const;
    size_t Prev(size_t p) const;
    bool IsPageBreak(size_t p) const;
    size_t LinesAfter(size_t p, int n) const;

    void ShowLine(size_t p);
    void DrawLineText(int row, size_t p);
    void StepForward(bool draw);
    void StepBack(bool draw);
    void MoveForward(int lines, bool pageStop);
    void MoveBack(int lines, bool pageStop);
    int ScreenStepForward() const;
    int ScreenStepBack() const;
    void Home();
    void End();

    void BeginTurn();
    bool CommandKey(uint8_t ch);
    void ExtendedKey(int scanCode);
    void AfterOutputCommand();

    void SaveBoxArea();
    void CloseBox();
    void DrawBox(const Box& box);
    void ShowKeyBox();
    void WrongKey();

    void GoTo(bool page);
    std::optional<int> ReadNumber();
    void ScanTo(bool page, int target, ViewState& found) const;
    void Animate(size_t remembered, bool forward);

    void Print();
    void PrintFromStatus();
    void MakeTextFile();
    std::optional<std::string> ReadFileName();
    // False when a write failed; Esc between pieces stops early (stopped set).
    bool WriteTextBlock(const std::function<bool(const uint8_t*, long)>& write, bool* stopped = nullptr);

    const DocumentBlock& doc_;
    Text text_;
    ViewerIo io_;
    ViewState view_;
    Anchors anchors_{};
    bool keepAfterOutput_ = false;
    char savedChars_[9][26] = {};
    uint8_t savedAttrs_[9] = {};
};

}  // namespace docviewer
