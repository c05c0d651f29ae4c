// The picture files a data file names: page banners and link pictures.
#pragma once
#include <string>
#include <vector>

namespace art {

struct PictureNeed {
    enum class Kind { Banner, Link } kind;
    int mode;           // 25 or 18
    std::string file;   // as the data file gives it
    std::string herb;   // the page title
    std::string label;  // the link label (links only)
};

// Reads the pages' lines 3 and 4 and their links' lines 2 and 4, once per
// file name (letter case ignored). false when the file cannot be read.
bool ReadPictureNeeds(const std::string& datPath, std::vector<PictureNeed>& needs);
// The same over the text of a data file.
std::vector<PictureNeed> PictureNeedsOf(const std::string& text);

}  // namespace art
