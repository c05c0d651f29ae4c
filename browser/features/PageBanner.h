// The banner picture and subtitle at the top left of the page screen.
#pragma once
#include <string>

namespace sylvanto {

constexpr int kBannerWidth = 200, kBannerHeight = 30;
constexpr int kBannerTransparent = 1;

// Where a banner named by the data file is read from: the working
// directory first, then ProgramDir; "" when neither has it.
std::string FindBannerFile(const std::string& name);

// The page's banner picture for the video mode over the screen (colour 1
// left out), then the subtitle from the IndexText of CurrentPage.
void PageBanner();

}  // namespace sylvanto
