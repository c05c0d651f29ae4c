// The page screen: background picture with the main buttons, the page's
// banner and link buttons, search marks, and the caches that keep them.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Page.h"
#include "gui/PictureButton.h"
#include "platform/Kit.h"

namespace sylvanto {

// Screen state made by Initialise and kept until FatalExit.
struct ScreenState {
    bool virtualPagesAvailable = false;
    kit::VirtualMemory memory = kit::VirtualMemory::Xms;
    int firstPageNumber = -1;   // allocated for BackgroundPage
    int backgroundPage = -1;    // main picture with the main buttons, once cached
    int screenPage = -1;        // the last complete page screen
    bool secondVideoPage = false;
    bool picturesAreGif = false;
    bool openingScreen = false;
    int maxX = 639, maxY = 479;
    std::vector<uint8_t> saveUnder;  // the critical-error box's screen area
};
inline ScreenState Screen;

enum MainButton { BtnExit, BtnHelp, BtnFind, BtnGoTo, BtnFirst, BtnPrevious, BtnNext, BtnLast, kMainButtonCount };
inline std::array<std::unique_ptr<PictureButton>, kMainButtonCount> MainButtons;

inline std::array<bool, kMaxLinks> SearchMarks{};
inline bool MarksShown = false;

struct ShowOptions {
    bool afterStartUp = false;
    bool keepPalette = false;
    bool eraseFirst = false;
    bool fromScreenCache = false;
    bool reload = false;
};
// The occasions of a page draw.
inline constexpr ShowOptions kShowOpening{.keepPalette = true};
inline constexpr ShowOptions kShowOpeningFloppy{.eraseFirst = true};
inline constexpr ShowOptions kShowFirstPage{.keepPalette = true, .reload = true};
inline constexpr ShowOptions kShowFirstPageFloppy{.eraseFirst = true, .reload = true};
inline constexpr ShowOptions kShowPageChange{.afterStartUp = true, .reload = true};
inline constexpr ShowOptions kShowAfterAbout{.afterStartUp = true, .fromScreenCache = true};
inline ShowOptions ShowAfterDocument(bool erase) {
    return {.afterStartUp = true, .eraseFirst = erase, .fromScreenCache = true};
}

const char* MainPictureName();     // of the video mode
const char* OpeningPictureName();

void ShowPage(const ShowOptions& options);
void DrawPageParts(bool save);
void SaveScreen();
void SetButtonStates(bool draw);
void DisableAllButtons(bool draw);
void DrawSearchMarks();

}  // namespace sylvanto
