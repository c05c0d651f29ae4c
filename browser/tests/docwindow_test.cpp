// Where the document window puts its parts, and its title.
#include <gtest/gtest.h>

#include <string>

#include "features/DocumentWindow.h"

namespace sylvanto {
namespace {

// Side margins are 20 pixels normally and 3 when wide, so x1 36 gives left 56 and x1 0 gives left
// 3. Vertical places are measured from y1 or y2: the view starts 45 below the top, or 274 with a
// picture, which is 40 + 274 = 314 in the wide case, and its viewY2 is 42 above the bottom. The
// bar takes 14 columns right of the view: 569 to 582 beside a view ending at 568.
TEST(DocumentWindow, LayoutOfTheHelpAndTheWideLinkWindows) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        bool picture, wide;
        DocumentLayout at;
    } cases[] = {
        {"help", 36, 0, 603, 480, false, false,
         {.left = 56, .right = 583, .titleY1 = 8, .titleY2 = 28, .titleCentreX = 319, .titleCentreY = 18,
          .pictureX = 56, .pictureY = 32, .viewX1 = 56, .viewY1 = 45, .viewX2 = 568, .viewY2 = 438,
          .barX1 = 569, .barY1 = 45, .barX2 = 582, .barY2 = 437, .printX1 = 181, .returnX1 = 381,
          .buttonY1 = 445, .buttonY2 = 470}},
        {"wide link with a picture", 0, 40, 639, 440, true, true,
         {.left = 3, .right = 636, .titleY1 = 48, .titleY2 = 68, .titleCentreX = 319, .titleCentreY = 58,
          .pictureX = 3, .pictureY = 72, .viewX1 = 3, .viewY1 = 314, .viewX2 = 621, .viewY2 = 398,
          .barX1 = 622, .barY1 = 314, .barX2 = 635, .barY2 = 397, .printX1 = 164, .returnX1 = 400,
          .buttonY1 = 405, .buttonY2 = 430}},
        {"link with a picture", 36, 0, 603, 480, true, false,
         {.left = 56, .right = 583, .titleY1 = 8, .titleY2 = 28, .titleCentreX = 319, .titleCentreY = 18,
          .pictureX = 56, .pictureY = 32, .viewX1 = 56, .viewY1 = 274, .viewX2 = 568, .viewY2 = 438,
          .barX1 = 569, .barY1 = 274, .barX2 = 582, .barY2 = 437, .printX1 = 181, .returnX1 = 381,
          .buttonY1 = 445, .buttonY2 = 470}},
    };
    for (const Case& c : cases) {
        const DocumentLayout at = LayOutDocument(c.x1, c.y1, c.x2, c.y2, c.picture, c.wide);
        // Flattened in one fixed order so that the vectors can be compared and printed member by
        // member. A member added to DocumentLayout must be added here too, or it goes unchecked.
        const auto fields = [](const DocumentLayout& l) {
            return std::vector<int>{l.left, l.right, l.titleY1, l.titleY2, l.titleCentreX, l.titleCentreY,
                                    l.pictureX, l.pictureY, l.viewX1, l.viewY1, l.viewX2, l.viewY2,
                                    l.barX1, l.barY1, l.barX2, l.barY2, l.printX1, l.returnX1,
                                    l.buttonY1, l.buttonY2};
        };
        EXPECT_EQ(fields(at), fields(c.at)) << c.name;
    }
}

TEST(DocumentWindow, TitleWithItsPageAndCutToTheBand) {
    EXPECT_EQ(DocumentTitle("Marbleon's Sylvanto Help", nullptr), "Marbleon's Sylvanto Help");
    EXPECT_EQ(DocumentTitle("Cautions", "Aloe Vera (Leaf)"), "Cautions From Aloe Vera (Leaf)");
    const std::string label(40, 'L'), page(63, 'P');
    const std::string title = DocumentTitle(label.c_str(), page.c_str());
    // The uncut text is 40 + 6 + 63 = 109 characters, and the result must be its first
    // kDocumentTitleChars, so the page name loses its end.
    EXPECT_EQ(title.size(), kDocumentTitleChars);
    EXPECT_EQ(title, (label + " From " + page).substr(0, kDocumentTitleChars));
}

}  // namespace
}  // namespace sylvanto
