/*
 * Copies a mode's whole colour set over Scheme, which drawing code reads.
 */
#include "gui/ColourScheme.h"

namespace sylvanto {

void SelectColourScheme(int mode) { Scheme = SchemeFor(mode); }

}  // namespace sylvanto
