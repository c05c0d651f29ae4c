// Builds without giflib (the browser): a GIF file is found but not read.
#include "PictureFile.h"
#include "platform/Pictures.h"

namespace pic {

namespace {

Status Unreadable(const std::string& path, Picture& out) {
    out = Picture();
    return PictureFile(path).IsOpen() ? Status::WrongFormat : Status::CannotOpen;
}

}  // namespace

Status LoadGif(const std::string& path, Picture& out) { return Unreadable(path, out); }

Status ReadGifPalette(const std::string& path, Picture& out) { return Unreadable(path, out); }

}  // namespace pic
