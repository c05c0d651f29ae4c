/*
 * Turns run-coded art into screen images by drawing it and reading the pixels back, so the kit
 * must already be in the wanted mode. The images stay in one table until they are freed or
 * rebuilt, and a pointer from TextureTile is valid no longer than that.
 */
#include "gui/TextureTiles.h"

#include <array>
#include <memory>
#include <new>

#include "assets/Assets.h"
#include "gui/Drawing.h"
#include "platform/Kit.h"

namespace sylvanto {

namespace {

std::array<std::unique_ptr<uint8_t[]>, kTextureSlots> tiles;

// Dialog button faces in 16 colours: plain colour 9.
constexpr uint8_t kPlainFace16[] = {9, 255, 9, 255, 9, 255, 9, 255, 9, 255, 9, 255,
                                    9, 255, 9, 255, 9, 255, 9, 255, 9, 255, 9, 255,
                                    9, 255, 9, 255, 9, 255, 9, 255, 9, 16};

assets::Runs TileRuns(int slot, int mode) {
    // A run takes two bytes, so half the table's size is the run count.
    if (slot == 0 && mode == 18) return {kPlainFace16, sizeof kPlainFace16 / 2, 64, 64};
    return assets::TextureTile(slot, mode);
}

// Shows the runs at the top-left corner and reads the square back.
std::unique_ptr<uint8_t[]> CaptureTile(const assets::Runs& runs) {
    std::unique_ptr<uint8_t[]> image(
        new (std::nothrow) uint8_t[kit::ImageSize(kTileSize, kTileSize)]);
    if (!image) return nullptr;
    // The tile is placed by its bottom row: 63 as the bottom puts its 64 rows at 0 to 63. The
    // point is set again before the read.
    kit::Move(0, kTileSize - 1);
    kit::ShowRuns(runs.data, runs.runCount, kTileSize);
    kit::Move(0, kTileSize - 1);
    kit::GetImage(image.get(), kTileSize, kTileSize);
    return image;
}

}  // namespace

bool BuildTextureTiles(int mode) {
    HideMouse();
    bool built = true;
    for (int slot = 0; slot < 3 && built; ++slot) {
        const assets::Runs runs = TileRuns(slot, mode);
        if (runs.data == nullptr) continue;  // no art: the slot stays a plain face
        tiles[slot] = CaptureTile(runs);
        // A failed capture ends the loop through built, so the mouse is still shown again before
        // returning.
        built = tiles[slot] != nullptr;
    }
    ShowMouse();
    return built;
}

const uint8_t* TextureTile(int slot) {
    if (slot < 0 || slot >= kTextureSlots) return nullptr;
    return tiles[slot].get();
}

void FreeTextureTiles() {
    for (auto& tile : tiles) tile.reset();
}

}  // namespace sylvanto
