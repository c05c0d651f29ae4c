// PCX and GIF files on the active page, and their palettes.
#include <cstring>

#include "VideoState.h"
#include "platform/Dos.h"
#include "platform/Pictures.h"

namespace kit {

using plat::detail::Video;

namespace {

int ResultCode(pic::Status status) {
    switch (status) {
        case pic::Status::Ok: return 0;
        case pic::Status::CannotOpen: return -1;
        case pic::Status::WrongFormat: return -2;
        case pic::Status::Damaged: return -3;
    }
    return -3;
}

std::string PathOf(const char* name) { return dos::ResolvePath(name ? name : ""); }

int CopyPalette(pic::Status status, const pic::Picture& picture, uint8_t* rgb) {
    if (status != pic::Status::Ok) return ResultCode(status);
    if (rgb) std::memcpy(rgb, picture.palette.data(), picture.palette.size());
    return picture.colours;
}

// Sets the DAC from the picture (unless kept) and draws its pixels with
// their upper-left corner at the cursor or at the position the file records.
int Show(pic::Status status, const pic::Picture& picture, const uint8_t* pixels, int flags) {
    if (status == pic::Status::CannotOpen || status == pic::Status::WrongFormat) return ResultCode(status);
    if (!(flags & kShowKeepPalette) && picture.hasPalette) SetDacs(0, picture.colours, picture.palette.data());
    plat::detail::VideoState& v = Video();
    int left = flags & kShowAtCursor ? v.cursorX : picture.x;
    int top = flags & kShowAtCursor ? v.cursorY : picture.y;
    int cursorX = v.cursorX, cursorY = v.cursorY;
    Move(left, top + picture.height - 1);
    PutImage(pixels, picture.width, picture.height);
    Move(cursorX, cursorY);
    return ResultCode(status);
}

}  // namespace

int ReadPcxPalette(const char* path, uint8_t* rgb) {
    pic::Picture picture;
    pic::Status status = pic::ReadPcxPalette(PathOf(path), picture);
    return CopyPalette(status, picture, rgb);
}

int ReadGifPalette(const char* path, uint8_t* rgb) {
    pic::Picture picture;
    pic::Status status = pic::ReadGifPalette(PathOf(path), picture);
    return CopyPalette(status, picture, rgb);
}

// A picture of the screen's size is decoded into page memory (see
// PageMemory.h), already at hand, instead of a fresh block of the heap.
int ShowPcx(const char* path, int flags) {
    pic::Picture picture;
    plat::detail::PageBytes pixels;
    pic::Status status = pic::LoadPcx(PathOf(path), picture, [&pixels](size_t bytes) {
        pixels.assign(bytes, 0);
        return pixels.data();
    });
    return Show(status, picture, pixels.data(), flags);
}

int ShowGif(const char* path, int flags) {
    pic::Picture picture;
    pic::Status status = pic::LoadGif(PathOf(path), picture);
    return Show(status, picture, picture.pixels.data(), flags);
}

}  // namespace kit
