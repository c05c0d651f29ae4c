// The banner: three texts cycling once a second in the display panel until
// a key is pressed; that key is thrown away.
#pragma once

#include "Engine.h"

namespace tallix {

constexpr int kBannerCount = 3;

// Draws banner text `index` on a blank display panel.
void DrawBannerText(int index);

// Runs from calc.bannerIndex, advancing it, then restores the display.
void ShowBanner(Calculator& calc);

}  // namespace tallix
