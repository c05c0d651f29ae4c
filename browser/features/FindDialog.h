// The Find dialog: a one-line search field over the last search text and
// the buttons Find, View List and Cancel.
#pragma once

#include <string>

#include "features/Dialogs.h"

namespace sylvanto {

// Where the dialog stands (x1, y1, x2, y2 inclusive) on a screen of the
// given largest coordinates.
struct FindDialogGeometry {
    int x1, y1, x2, y2;
};
FindDialogGeometry FindDialogPlace(int maxX, int maxY);

// The field's text less trailing white space; blanks only give "".
std::string TrimmedFindText(const char* text);

}  // namespace sylvanto
