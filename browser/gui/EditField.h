// An editable text box: a text of limited length word-wrapped over a limited
// number of lines, with a blinking caret, insert and overwrite modes, cursor
// and word keys and deletion. A key that cannot be applied is refused and
// leaves everything as it was. Only the lines a key changed are redrawn,
// each composed on video page 1.
#pragma once
#include <cstdint>
#include <memory>

namespace sylvanto {

struct EditFieldColours {
    int background;
    int text;
    int second;  // the character under a block caret in 256 colours
    int caret;
};

class EditField {
  public:
    // Null when memory runs out. The text starts empty, the caret at its
    // start, hidden, in insert mode.
    static std::unique_ptr<EditField> Create(int x1, int y1, int x2, int y2,
                                             const EditFieldColours& colours, int characterHeight,
                                             int maxLines, int maxLength, bool showText);
    virtual ~EditField() = default;
    EditField(const EditField&) = delete;
    EditField& operator=(const EditField&) = delete;

    virtual void DrawLine(int k);
    virtual void ShowCaret();
    virtual void HideCaret();
    // Line and column of the caret from its offset in the text.
    virtual void LocateCaret();
    virtual int Columns() const { return (x2_ - x1_ - 4) >> 3; }
    virtual void Redraw();
    virtual bool IsValid() const { return lineStarts_ && lineLengths_ && changed_; }
    // Breaks the text into lines from the line before the caret's; false
    // when it does not fit in the permitted lines.
    virtual bool Reflow();

    // True when the field used the key (Esc, Tab, Enter, other control
    // characters and unknown extended keys are left to the owner).
    virtual bool HandleKey(uint16_t key);
    // Toggles the caret when its blink time has come.
    void Blink();
    // Puts the caret at a point strictly inside the field; false elsewhere.
    bool Click(int x, int y);
    // Holds at most the maximum length of s; the caret goes to the start.
    // The owner then calls Redraw.
    void SetText(const char* s);
    // Copies the text and a terminating zero into buffer; returns its length.
    int GetText(char* buffer) const;

    const char* Text() const { return text_.get(); }
    int Length() const;
    int CaretOffset() const { return offset_; }
    int CaretLine() const { return line_; }
    int CaretColumn() const { return column_; }
    int LastLine() const { return lastLine_; }
    int LineStart(int k) const { return lineStarts_[k]; }
    int LineLength(int k) const { return lineLengths_[k]; }
    bool InsertMode() const { return insert_; }
    bool CaretShown() const { return caretShown_; }
    // Bottom pixel row of line k.
    int LineBottom(int k) const { return y1_ + (k + 1) * characterHeight_; }

  protected:
    EditField(int x1, int y1, int x2, int y2, const EditFieldColours& colours, int characterHeight,
              int maxLines, int maxLength, bool showText);
    bool Allocate();
    // Starts a used key: no line marked changed, the caret hidden, the text
    // and caret kept for Undo. Returns whether the caret was shown.
    bool BeginKey();
    // Applies a used key to the text and caret; false when it is refused.
    bool ApplyKey(uint16_t key);
    // Puts back the text and caret kept by BeginKey, marking nothing changed.
    void Undo();
    // Caret located, changed lines drawn, the caret shown again if it was.
    void FinishKey(bool caretWasShown);
    // Ctrl+Y: empties the caret's line; false when the text no longer fits.
    bool DeleteCaretLine();

  private:
    static bool UsesKey(uint16_t key);
    bool MoveCaret(uint16_t key);
    bool TypeCharacter(char c);
    bool DeleteAtCaret();
    void MoveToLine(int k);
    void RemoveAt(int offset, int count);
    void StoreLine(int k, int start, int length);
    bool HoldsReturn(int from, int count) const;
    char ShownCharacter(int offset) const;
    void PaintCaret(bool show);
    void DrawCharacterUnderCaret(int colour) const;

    std::unique_ptr<char[]> text_;
    std::unique_ptr<int16_t[]> lineStarts_;
    std::unique_ptr<int16_t[]> lineLengths_;
    const int maxLines_;
    const EditFieldColours colours_;
    const int characterHeight_;
    std::unique_ptr<bool[]> changed_;
    std::unique_ptr<char[]> undoText_;
    int undoOffset_ = 0, undoLine_ = 0, undoColumn_ = 0;
    int column_ = 0, line_ = 0, offset_ = 0;
    bool caretShown_ = false;
    bool insert_ = true;
    const int blinkTicks_ = 9;
    uint32_t nextBlink_ = 0;
    const bool showText_;
    const int maxLength_;
    const int x1_, x2_, y1_, y2_;
    int lastLine_ = 0;
};

}  // namespace sylvanto
