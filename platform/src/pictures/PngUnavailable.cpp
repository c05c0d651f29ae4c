// Builds without libpng (the browser, whose page makes its own PNG snapshots).
#include "platform/Pictures.h"

namespace pic {

bool LoadPng(const std::string&, int, ColourImage& out) {
    out = ColourImage();
    return false;
}

bool SavePng(const std::string&, const ColourImage&) { return false; }

}  // namespace pic
