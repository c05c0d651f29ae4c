/*
 * Checks the tiles that fill the textured faces. Building fills slots 0 to 2 and freeing makes all
 * slots read as null. The tiles outlive the call that builds them, so each test frees what it
 * built before it ends.
 */
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "gui/PushButton.h"
#include "gui/TextureTiles.h"

namespace sylvanto {
namespace {

using TextureTilesTest = testing::KitPage;

TEST_F(TextureTilesTest, BuildsThreeSlotsAndFreesThem) {
    for (int mode : {18, 25}) {
        SCOPED_TRACE(mode);
        UseMode(mode);
        ASSERT_TRUE(BuildTextureTiles(mode));
        for (int slot = 0; slot < 3; ++slot) EXPECT_NE(TextureTile(slot), nullptr) << slot;
        for (int slot : {-1, 3, 4, 5, 6}) EXPECT_EQ(TextureTile(slot), nullptr) << slot;
        FreeTextureTiles();
        for (int slot = 0; slot < kTextureSlots; ++slot) EXPECT_EQ(TextureTile(slot), nullptr);
    }
}

TEST_F(TextureTilesTest, DialogFaceIn16ColoursIsPlainColour9) {
    ASSERT_TRUE(BuildTextureTiles(18));
    const uint8_t* tile = TextureTile(0);
    ASSERT_NE(tile, nullptr);
    for (int i = 0; i < kTileSize * kTileSize; ++i) ASSERT_EQ(tile[i], 9) << i;
    FreeTextureTiles();
}

TEST_F(TextureTilesTest, TexturedButtonFaceShowsTheTileFromItsBottomLeft) {
    UseMode(25);
    ASSERT_TRUE(BuildTextureTiles(25));
    kit::Erase();
    const uint8_t* tile = TextureTile(1);
    auto button = PushButton::Create(100, 100, 300, 130, nullptr, 247, 255, 248, 0, 251, 1);
    button->Draw(false);
    // Face 102..298 x 102..128: its bottom row is the tile's bottom row.
    for (int x = 102; x <= 298; ++x) {
        // The face is 27 rows high, so its top row 102 lies 26 rows above tile row 63 and shows
        // tile row 37. Columns repeat every 64 pixels: x 166 shows column 0 again.
        ASSERT_EQ(kit::GetPixel(x, 128), tile[63 * 64 + (x - 102) % 64]) << x;
        ASSERT_EQ(kit::GetPixel(x, 102), tile[(63 - 26) * 64 + (x - 102) % 64]) << x;
    }
    FreeTextureTiles();
}

}  // namespace
}  // namespace sylvanto
