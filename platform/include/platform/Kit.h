// The graphics kit: modes, video and virtual pages, DAC and attribute
// registers, drawing, images and pixel runs, picture files, text in the
// video-BIOS font. Screen pixels are palette indices; rectangles are passed
// as x1, x2, y1, y2 (inclusive); origin top left, y down.
//
// The kit keeps a current colour, a graphics cursor, a clip region, a text
// justification, a logic function, and an active, visual and hidden page.
// Every drawing operation works on the active page and is clipped to the
// page (the clip region applies to the operations that say so).
#pragma once
#include <cstdint>

namespace kit {

// ---- modes -------------------------------------------------------------
constexpr int kModeText = 3;   // 80x25 colour text
constexpr int kMode16 = 18;    // 640x480, 16 colours
constexpr int kMode256 = 25;   // 640x480, 256 colours (SVGA)

void Version(int& major, int& minor);   // 4, 4
bool TestMode(int mode, int pages);     // nonzero if the mode is usable with that many video pages
// Sets the mode: clears all pages, resets cursor, colour 0, clip to the
// screen, justification left/bottom, logic replace, pages 0, default
// palette (mode 18: EGA colours in DAC 0-15 and identity attribute
// registers; mode 25: the standard VGA 256-colour palette).
void SetMode(int mode);
int GetMode();
// A screen of any size and colour count, for the picture kit's displays.
// mode is the number GetMode reports afterwards.
void SetCustomMode(int mode, int width, int height, int colours);
int SvgaInit(int chipset);   // 0 = detect; returns the chipset number or 0 (MARBLEON_CHIPSET)
int VideoMemoryKb();         // MARBLEON_VIDEO_KB, default 4096
int MaxX();                  // 639
int MaxY();                  // 479
int Colours();               // colour count of the current mode

// ---- pages -------------------------------------------------------------
constexpr int kMaxPages = 64;
void SetActivePage(int page);
int ActivePage();
void SetVisualPage(int page);
int VisualPage();
void SetHiddenPage(int page);
int HiddenPage();
void CopyPage(int source, int target);
// Copies (x1..x2, y1..y2) of source to target with its lower-left corner at (newX, newY).
void TransferRect(int x1, int x2, int y1, int y2, int newX, int newY, int source, int target);
// As TransferRect, leaving out source pixels of the transparent colour.
void TransferRectTransparent(int x1, int x2, int y1, int y2, int newX, int newY, int source,
                             int target, int transparentColour);
int FindFreePage();          // a page number not in use (pages 0 and 1 always are), -1 if none
enum class VirtualMemory { Xms, Ems };
bool InitVirtualMemory(VirtualMemory kind);     // true when that memory is there
int AllocVirtualPage(int page, VirtualMemory kind);  // 0 done, nonzero refused
void FreePage(int page);
bool PageExists(int page);

// ---- colour --------------------------------------------------------------
void SetColour(int colour);
int GetColour();
void SetDacs(int first, int count, const uint8_t* rgb);  // 3 bytes each, 0-63
void GetDacs(int first, int count, uint8_t* rgb);
void SetAttributes(const uint8_t* registers16);  // the 16 attribute registers (16-colour modes)
void GetAttributes(uint8_t* registers16);
constexpr int kLogicReplace = 0, kLogicXor = 3;
void SetLogic(int function);  // applies to points, lines, dashes and rectangles

// ---- drawing ---------------------------------------------------------------
void Move(int x, int y);
void MoveRel(int dx, int dy);
int CursorX();
int CursorY();
void Point(int x, int y);
int GetPixel(int x, int y);
void LineTo(int x, int y);          // current colour; cursor ends at (x, y)
void LineRel(int dx, int dy);
// Dashed: 16-bit pattern, top bit first, rotated left each pixel; 1 = drawn.
void DashTo(int x, int y, uint16_t pattern);
void DashRel(int dx, int dy, uint16_t pattern);
void Rect(int x1, int x2, int y1, int y2);         // filled, current colour
void RectClipped(int x1, int x2, int y1, int y2);  // filled, inside the clip region
void SetBoxWidth(int leftRight, int topBottom);    // for Box (default 1, 1)
void Box(int x1, int x2, int y1, int y2);          // outline in the box widths
// Dithered rectangle: matrix byte (y & 3) is a row of 8 one-bit flags, bit 7
// for x & 7 == 0; set bits take the current colour, clear bits stay as they are.
void DitherRect(int x1, int x2, int y1, int y2, const uint8_t matrix[4]);
void SetClip(int x1, int x2, int y1, int y2);
void Erase();                 // active page to colour 0
void FillPage();              // active page to the current colour
void Dissolve(int delay);     // visual page to the current colour, pseudo-random order

// ---- images (one byte per pixel, rows top to bottom) -------------------------
long ImageSize(int width, int height);  // bytes; height 1 gives bytes per row
void GetImage(uint8_t* buffer, int width, int height);        // lower-left at the cursor; off the page reads 0
void PutImage(const uint8_t* buffer, int width, int height);  // lower-left at the cursor
void PutImageClipped(const uint8_t* buffer, int width, int height);
// Pixel runs: (colour, count) byte pairs, bottom row first, left to right,
// wrapping at width; lower-left corner at the cursor.
void ShowRuns(const uint8_t* runs, int runCount, int width);
int ShowRunFile(const char* path, int width);  // 0 done, -1 cannot open

// ---- picture files ---------------------------------------------------------------
// Palette of a PCX or GIF file into rgb (6-bit values): the colour count,
// -1 cannot open, -2 wrong format.
int ReadPcxPalette(const char* path, uint8_t* rgb);
int ReadGifPalette(const char* path, uint8_t* rgb);
constexpr int kShowKeepPalette = 1;  // do not set the DAC from the file
constexpr int kShowAtCursor = 2;     // upper-left corner at the cursor, else the file's position
// Shows a file on the active page: 0 done, -1 cannot open, -2 wrong format,
// -3 damaged (what was decoded stays drawn).
int ShowPcx(const char* path, int flags);
int ShowGif(const char* path, int flags);
// The image-file buffer hand-over of the original kit; accepted and ignored.
void SetImageBuffer(uint8_t* buffer, unsigned size);

// ---- text ------------------------------------------------------------------
// Draws the first n characters (code page 437) in the current colour at
// the cursor, placed by the justification; the cursor ends right of the
// text (at the cursor's y). Horizontally the cursor is the text's leftmost
// column (left), its rightmost column (right) or width/2 right of its left
// edge (centre); vertically the cells' bottom row (bottom), top row (top) or
// height/2 below the top (centre). Glyph pixels only are drawn.
void Text(const char* text, int n);
void Justify(int horizontal, int vertical);  // h: -1 left, 0 centre, 1 right; v: -1 bottom, 0 centre, 1 top
void SetFontHeight(int height);              // 8, 14 or 16 (default 16); cells 8 wide
int FontHeight();
int ColumnToX(int column);
int RowToY(int row);
int XToColumn(int x);
int YToRow(int y);

// ---- time ------------------------------------------------------------------
void WaitTicks(int ticks);
uint32_t Ticks();
void Sound(int hertz, int ticks);

}  // namespace kit
