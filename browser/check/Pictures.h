// The pictures a data file names, checked as the browser finds and shows
// them: page banners (PCX, 200x30, colour 1 transparent, drawn in the
// program's palette) and link pictures (PCX or GIF above the text of the
// link's window, whose palette the window's colours are taken from).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Page.h"

namespace sylvanto::check {

struct PictureProblem {
    bool error = false;
    bool aboutColours = false;  // belongs to the link's colours line
    std::string message;
};

// mode 25 or 18.
std::vector<PictureProblem> BannerProblems(const std::string& name, int mode);
// colours: the link's colours for the mode, none for a "." line.
std::vector<PictureProblem> LinkPictureProblems(const std::string& name, int mode, bool wide,
                                                const std::optional<DocColours>& colours);

}  // namespace sylvanto::check
