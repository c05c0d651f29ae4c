// sylvanto_art: makes the browser's artwork at build time.
//   sylvanto_art builtin FONTROM SOURCE BINDIR   built-in art source, screens, About pictures
//   sylvanto_art data FONTROM DATFILE BINDIR STAMP   banners and link pictures the data names
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Art.h"
#include "DataNames.h"
#include "Lettering.h"
#include "SourceWriter.h"

namespace {

namespace fs = std::filesystem;

// Writes a PCX at the given colour depth. Failure is reported here, so callers just pass the false
// on.
bool Save(const fs::path& path, const pic::Picture& picture, int bitsPerPixel) {
    if (pic::SavePcx(path.string(), picture, bitsPerPixel)) return true;
    std::fprintf(stderr, "art: cannot write %s\n", path.string().c_str());
    return false;
}

// Writes bare value and count pairs with no header. Width and height are not in the file, so
// whoever reads it has to know them already.
bool SaveRuns(const fs::path& path, const pic::Picture& picture) {
    const std::vector<uint8_t> runs = pic::EncodeRuns(picture);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(runs.data()), std::streamsize(runs.size()));
    // Buffered bytes may fail to reach the disk until they are flushed, so the stream is tested
    // after the flush. A file that could not be opened ends up here too, since the stream stays
    // failed.
    if (out.flush()) return true;
    std::fprintf(stderr, "art: cannot write %s\n", path.string().c_str());
    return false;
}

bool MakeBuiltIn(const std::string& source, const fs::path& bin) {
    using namespace art;
    // The chain stops at the first failure and leaves the files already written in place. Art for
    // mode 25 is stored at 8 bits a pixel, art for mode 18 at 4.
    return WriteAssetSource(source) &&
           Save(bin / "main.syl", MainScreenArt(25), 8) &&
           Save(bin / "intro.syl", IntroScreenArt(25), 8) &&
           Save(bin / "mainvga.syl", MainScreenArt(18), 4) &&
           Save(bin / "introvga.syl", IntroScreenArt(18), 4) &&
           SaveRuns(bin / "ABOUT.SYL", AboutSmallArt(25)) &&
           SaveRuns(bin / "ABOUTVGA.SYL", AboutSmallArt(18));
}

// A data-file name as a path below the bin directory ("\" separates
// directories as on DOS); empty when it would lead outside.
fs::path PlaceOf(const fs::path& bin, std::string name) {
    // Must come before the path is taken apart: where "\" is no separator, "..\X.PCX" would count
    // as one plain name and pass the test below.
    for (char& c : name)
        if (c == '\\') c = '/';
    // Normalising moves any ".." that is left to the front, so looking at the first component is
    // enough. "A\..\B.PCX" becomes "B.PCX" and is kept; "A\..\..\B.PCX" becomes "../B.PCX" and
    // gives an empty path.
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    return bin / relative;
}

bool MakeDataPictures(const std::string& dat, const fs::path& bin, const std::string& stamp) {
    std::vector<art::PictureNeed> needs;
    if (!art::ReadPictureNeeds(dat, needs)) {
        std::fprintf(stderr, "art: cannot read %s\n", dat.c_str());
        return false;
    }
    for (const art::PictureNeed& need : needs) {
        const fs::path place = PlaceOf(bin, need.file);
        if (place.empty()) {
            std::fprintf(stderr, "art: skipping picture name outside the program folder: %s\n",
                         need.file.c_str());
            continue;
        }
        // A name may hold directories of its own; existing ones are left as they are.
        fs::create_directories(place.parent_path());
        const pic::Picture picture = need.kind == art::PictureNeed::Kind::Banner
                                         ? art::BannerArt(need.herb, need.mode)
                                         : art::LinkPictureArt(need.herb, need.label, need.mode);
        if (!Save(place, picture, need.mode == 18 ? 4 : 8)) return false;
    }
    // Reached after the loop has run through, so a failed picture leaves the stamp untouched. The
    // number counts the names found, skipped ones included.
    std::ofstream(stamp) << needs.size() << " pictures\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 4 && args[0] == "builtin") {
        // The font is loaded before any art is made, in both commands; failing here returns 1,
        // while a wrong command line returns 2.
        if (!art::LoadVideoFont(args[1])) return 1;
        return MakeBuiltIn(args[2], args[3]) ? 0 : 1;
    }
    if (args.size() >= 5 && args[0] == "data") {
        if (!art::LoadVideoFont(args[1])) return 1;
        return MakeDataPictures(args[2], args[3], args[4]) ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: sylvanto_art builtin FONTROM SOURCE BINDIR\n"
                 "       sylvanto_art data FONTROM DATFILE BINDIR STAMP\n");
    return 2;
}
