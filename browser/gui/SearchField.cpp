/*
 * Creates the field with an empty text and lets the first key, whatever it is, use up the one
 * chance to replace the caret's line.
 */
#include "gui/SearchField.h"

#include <new>

namespace sylvanto {

std::unique_ptr<SearchField> SearchField::Create(int x1, int y1, int x2, int y2,
                                                 const EditFieldColours& colours,
                                                 int characterHeight, int maxLines,
                                                 int maxLength, bool showText) {
    std::unique_ptr<SearchField> field(new (std::nothrow) SearchField(
        x1, y1, x2, y2, colours, characterHeight, maxLines, maxLength, showText));
    if (!field || !field->Allocate()) return nullptr;
    field->SetText("");
    return field;
}

bool SearchField::HandleKey(uint16_t key) {
    const int character = key & 0xFF;
    const bool replace = replaceNext_ && character >= 32 && character <= 126;
    // Cleared before the branch, so a first key outside 32 to 126 ends the replacing too.
    replaceNext_ = false;
    if (!replace) return EditField::HandleKey(key);
    const bool caretWasShown = BeginKey();
    // The key is applied only after the line was deleted; if either step fails Undo runs, and
    // FinishKey follows in both cases.
    if (!DeleteCaretLine() || !ApplyKey(key)) Undo();
    FinishKey(caretWasShown);
    return true;
}

}  // namespace sylvanto
