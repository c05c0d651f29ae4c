// The entry field of the Find dialog: the first printable key typed replaces
// the text of the caret's line, so a search text offered again is
// overwritten by typing and kept by moving the caret first.
#pragma once
#include <memory>

#include "gui/EditField.h"

namespace sylvanto {

class SearchField : public EditField {
  public:
    // Null when memory runs out. The text starts as "".
    static std::unique_ptr<SearchField> Create(int x1, int y1, int x2, int y2,
                                               const EditFieldColours& colours,
                                               int characterHeight, int maxLines, int maxLength,
                                               bool showText);

    bool HandleKey(uint16_t key) override;
    bool ReplaceNext() const { return replaceNext_; }

  private:
    using EditField::EditField;

    bool replaceNext_ = true;
};

}  // namespace sylvanto
