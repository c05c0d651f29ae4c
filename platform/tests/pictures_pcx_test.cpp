// PCX decoding of every ZSoft layout, encoding round trips, and damaged,
// truncated and lying files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Pictures.h"

namespace {

using Bytes = std::vector<uint8_t>;

// bitsPerPixel counts the bits in one plane, so a pixel has bitsPerPixel * planes bits in all.
struct Layout {
    int bitsPerPixel, planes;
    bool encoded;
};

// A PCX file built here bit by bit, apart from the code under test.
Bytes MakePcx(const Layout& layout, int width, int height, const Bytes& pixels, int x = 0, int y = 0,
              bool trailingPalette = false) {
    Bytes file(128, 0);
    // Lines are padded to whole 16-bit words: 13 pixels of 1 bit take 2 bytes, and 13 pixels of 8
    // bits take 14.
    int bytesPerLine = (width * layout.bitsPerPixel + 15) / 16 * 2;
    auto word = [&](size_t at, int value) {
        file[at] = static_cast<uint8_t>(value), file[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    file[0] = 0x0a, file[1] = 5, file[2] = layout.encoded ? 1 : 0, file[3] = static_cast<uint8_t>(layout.bitsPerPixel);
    // The header stores the last column and row, not the size: x = 3 with a width of 13 gives 15.
    word(4, x), word(6, y), word(8, x + width - 1), word(10, y + height - 1);
    for (int i = 0; i < 48; ++i) file[16 + i] = static_cast<uint8_t>(i * 5);  // 8-bit values
    file[65] = static_cast<uint8_t>(layout.planes);
    word(66, bytesPerLine);
    int perByte = 8 / layout.bitsPerPixel, mask = (1 << layout.bitsPerPixel) - 1;
    for (int row = 0; row < height; ++row)
        for (int plane = 0; plane < layout.planes; ++plane) {
            Bytes line(static_cast<size_t>(bytesPerLine), 0);
            for (int col = 0; col < width; ++col) {
                // Plane 0 takes the lowest bits of the value and each further plane the next ones
                // up.
                int value = pixels[static_cast<size_t>(row * width + col)] >> (plane * layout.bitsPerPixel) & mask;
                // The leftmost pixel sits in the highest bits: at 2 bits, columns 0 to 3 shift by
                // 6, 4, 2 and 0.
                int shift = 8 - layout.bitsPerPixel * (col % perByte + 1);
                line[static_cast<size_t>(col / perByte)] |= static_cast<uint8_t>(value << shift);
            }
            for (uint8_t byte : line) {
                // Each byte goes out as a run of one, which is valid for every value, including
                // those from C0h up that cannot stand alone. Encoded data is thus exactly twice as
                // long as raw data, and the truncation tests count on that.
                if (layout.encoded) file.push_back(0xc1);
                file.push_back(byte);
            }
        }
    if (trailingPalette) {
        // The marker and 768 colour bytes make a block of 769 bytes at the end of the file.
        file.push_back(0x0c);
        for (int i = 0; i < 768; ++i) file.push_back(static_cast<uint8_t>(255 - i % 256));
    }
    return file;
}

Bytes Pattern(int width, int height, int colours) {
    Bytes pixels(static_cast<size_t>(width * height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7 + i / 5) % colours);
    return pixels;
}

TEST(PcxDecode, EveryLayout) {
    struct Case {
        Layout layout;
        int colours;
    };
    // The expected colours are a palette size, not the number of values: three 1-bit planes give 8
    // values but count as 16 colours.
    const Case cases[] = {
        {{1, 1, true}, 2},   {{2, 1, true}, 4},   {{1, 2, true}, 4},  {{1, 3, true}, 16},
        {{1, 4, true}, 16},  {{4, 1, true}, 16},  {{8, 1, true}, 256}, {{8, 1, false}, 256},
        {{1, 4, false}, 16}, {{2, 4, true}, 256}, {{4, 2, true}, 256},
    };
    for (const Case& c : cases) {
        // Limiting the pixels to what the planes can hold keeps the comparison exact, as MakePcx
        // drops higher bits.
        int values = 1 << (c.layout.bitsPerPixel * c.layout.planes);
        Bytes pixels = Pattern(13, 5, values);
        Bytes file = MakePcx(c.layout, 13, 5, pixels, 3, 4);
        pic::Picture picture;
        SCOPED_TRACE(testing::Message() << c.layout.bitsPerPixel << " bits, " << c.layout.planes << " planes, "
                                        << (c.layout.encoded ? "encoded" : "raw"));
        ASSERT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::Ok);
        EXPECT_EQ(picture.width, 13);
        EXPECT_EQ(picture.height, 5);
        EXPECT_EQ(picture.x, 3);
        EXPECT_EQ(picture.y, 4);
        EXPECT_EQ(picture.colours, c.colours);
        EXPECT_EQ(picture.pixels, pixels);
        // The palette has its full size even for the 256-colour files here, which carry just the
        // 48 header bytes.
        EXPECT_EQ(picture.palette.size(), static_cast<size_t>(c.colours) * 3);
    }
}

TEST(PcxDecode, HeaderAndTrailingPalettesInSixBits) {
    Bytes file = MakePcx({1, 4, true}, 8, 1, Bytes(8, 1));
    pic::Picture picture;
    ASSERT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::Ok);
    EXPECT_TRUE(picture.hasPalette);
    // Header byte i holds i * 5, so 15 becomes 3 and, below, 235 becomes 58.
    EXPECT_EQ(picture.palette[3], (3 * 5) >> 2);
    EXPECT_EQ(picture.palette[47], (47 * 5) >> 2);

    // A decoder that took the first 0Ch in the data for the palette marker would fail here. The
    // block starts with 255, which gives 63, and its byte 255 is 0.
    file = MakePcx({8, 1, true}, 8, 1, Bytes(8, 0x0c), 0, 0, true);  // pixels of the marker's value
    ASSERT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::Ok);
    EXPECT_TRUE(picture.hasPalette);
    EXPECT_EQ(picture.palette[0], 63);
    EXPECT_EQ(picture.palette[255], 0);
    EXPECT_EQ(picture.pixels, Bytes(8, 0x0c));

    file = MakePcx({8, 1, true}, 8, 1, Bytes(8, 2));  // an old file without the block
    ASSERT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::Ok);
    // The picture still held hasPalette = true from the decode before, so this also shows that the
    // flag is reset.
    EXPECT_FALSE(picture.hasPalette);
}

TEST(PcxDecode, RunsCarryOverLineEnds) {
    Bytes file = MakePcx({8, 1, true}, 2, 3, Bytes(6, 0));
    // Only the header is kept. At 8 bits a width of 2 needs no padding, so the data has to give
    // exactly 6 bytes.
    file.resize(128);
    file.insert(file.end(), {0xc5, 9, 0xc1, 4});  // one run of 5 across three lines, then one pixel
    pic::Picture picture;
    ASSERT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::Ok);
    EXPECT_EQ(picture.pixels, (Bytes{9, 9, 9, 9, 9, 4}));
}

TEST(PcxDecode, TruncatedKeepsWhatWasDecoded) {
    Bytes pixels = Pattern(10, 4, 256);
    Bytes file = MakePcx({8, 1, true}, 10, 4, pixels);
    // The 30 bytes left hold 15 runs of one, so 15 pixels survive and the other 25 of the 40 stay
    // 0.
    file.resize(128 + 2 * 15);  // two lines (of 10 bytes, 20 encoded) and half of the next
    pic::Picture picture;
    EXPECT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::Damaged);
    ASSERT_EQ(picture.pixels.size(), 40u);
    EXPECT_EQ(Bytes(picture.pixels.begin(), picture.pixels.begin() + 15), Bytes(pixels.begin(), pixels.begin() + 15));
    EXPECT_EQ(Bytes(picture.pixels.begin() + 15, picture.pixels.end()), Bytes(25, 0));
}

TEST(PcxDecode, EveryTruncationIsSafe) {
    for (Layout layout : {Layout{1, 4, true}, Layout{8, 1, true}, Layout{2, 1, false}}) {
        // Values below 4 fit the smallest depth in the list, so one pattern serves all three
        // layouts.
        Bytes file = MakePcx(layout, 9, 3, Pattern(9, 3, 4), 0, 0, layout.bitsPerPixel == 8);
        for (size_t size = 0; size < file.size(); ++size) {
            pic::Picture picture;
            pic::Status status = pic::DecodePcx(file.data(), size, picture);
            // Without a whole header the file is no PCX at all; after that, missing data means
            // Damaged. An 8-bit file may also give Ok once the cut falls within its last 769
            // bytes, because the pixels are then complete and just the palette is missing.
            EXPECT_TRUE(status == (size < 128 ? pic::Status::WrongFormat : pic::Status::Damaged) ||
                        (layout.bitsPerPixel == 8 && status == pic::Status::Ok && size >= file.size() - 769))
                << size;
        }
    }
}

TEST(PcxDecode, BadHeadersAreRefused) {
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    // Each case overwrites one field of a valid 16 x 2 file. The bytes 50h C3h make the last
    // column 50000, FFh FFh make the last row 65535, a first column of 20 lies past the last one,
    // 15, and 1 byte a line cannot hold 16 pixels.
    const Case cases[] = {
        {"not PCX", 0, {0x0b}},
        {"unknown encoding", 2, {2}},
        {"3 bits a pixel", 3, {3}},
        {"24-bit colour", 65, {3}},
        {"no planes", 65, {0}},
        {"huge width", 8, {0x50, 0xc3}},
        {"huge height", 10, {0xff, 0xff}},
        {"end before start", 4, {20}},
        {"lines too short", 66, {1, 0}},
    };
    Bytes good = MakePcx({8, 1, true}, 16, 2, Pattern(16, 2, 256));
    for (const Case& c : cases) {
        Bytes file = good;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<long>(c.at));
        pic::Picture picture;
        EXPECT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::WrongFormat) << c.what;
        // A refused header must leave no pixels behind, unlike a damaged file, which keeps what
        // was decoded.
        EXPECT_TRUE(picture.pixels.empty()) << c.what;
    }
}

pic::Picture Sample(int width, int height, int colours, int x, int y) {
    pic::Picture picture;
    picture.x = x, picture.y = y, picture.width = width, picture.height = height, picture.colours = colours;
    picture.pixels = Pattern(width, height, colours);
    picture.pixels[0] = static_cast<uint8_t>(colours - 1);  // a value at or above C0h where it can be
    // Values from 0 to 63 are in the six-bit range that the decoder returns, so a round trip can
    // compare palettes exactly.
    for (int i = 0; i < colours * 3; ++i) picture.palette.push_back(static_cast<uint8_t>(i * 11 % 64));
    picture.hasPalette = true;
    return picture;
}

// The 8-bit pixels a one-plane file's data gives, read a byte at a time
// (lines of bytesPerLine bytes, of which width are pixels).
Bytes DecodeByteByByte(const Bytes& file, size_t size, int width, int height, int bytesPerLine) {
    Bytes stream;
    const size_t needed = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height);
    // Reading stops at the cut or once there are enough bytes. The last run may go past the need,
    // and the resize below trims it or fills a short stream with zeros.
    for (size_t at = 128; at < size && stream.size() < needed;) {
        const uint8_t byte = file[at++];
        if (byte < 0xc0) {
            stream.push_back(byte);
        } else if (at < size) {
            // The low six bits are the count. If the cut separates a count from its value, the run
            // adds nothing.
            stream.insert(stream.end(), byte & 0x3f, file[at++]);
        }
    }
    stream.resize(needed, 0);
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        // Each line starts bytesPerLine after the one before, so padding beyond width is skipped.
        const auto line = stream.begin() + static_cast<long>(y) * bytesPerLine;
        pixels.insert(pixels.end(), line, line + width);
    }
    return pixels;
}

TEST(PcxDecode, LiteralBytesAndRunsMixedDecodeAtEveryLength) {
    pic::Picture in = Sample(37, 6, 256, 0, 0);
    // Row 0 ends at pixel 36, so this run goes from the first row into the second. D0h also needs
    // a count byte even when it stands alone.
    for (size_t i = 30; i < 50; ++i) in.pixels[i] = 0xd0;  // a run across a line end
    for (size_t i = 100; i < 110; ++i) in.pixels[i] = 3;
    const Bytes file = pic::EncodePcx(in, 8);
    const int bytesPerLine = file[66] | file[67] << 8;
    const size_t dataEnd = file.size() - 769;
    // Every cut is tried, between a count and its value as well as between runs. The status is
    // ignored; just the pixels must match the simple decoder, zeros after the cut included.
    for (size_t size = 128; size <= dataEnd; ++size) {
        pic::Picture out;
        pic::DecodePcx(file.data(), size, out);
        EXPECT_EQ(out.pixels, DecodeByteByByte(file, size, 37, 6, bytesPerLine)) << size;
    }
}

TEST(PcxEncode, RoundTripsInBothDepths) {
    struct Case {
        int bits, colours, width;
    };
    // The odd widths leave the last byte of a 4-bit line partly filled and make 8-bit lines need
    // padding.
    for (Case c : {Case{8, 256, 7}, {8, 256, 200}, {4, 16, 7}, {4, 16, 17}}) {
        pic::Picture in = Sample(c.width, 5, c.colours, 11, 22);
        Bytes file = pic::EncodePcx(in, c.bits);
        pic::Picture out;
        ASSERT_EQ(pic::DecodePcx(file.data(), file.size(), out), pic::Status::Ok) << c.bits << " " << c.width;
        EXPECT_EQ(out.pixels, in.pixels);
        EXPECT_EQ(out.palette, in.palette);
        EXPECT_EQ(out.x, 11);
        EXPECT_EQ(out.y, 22);
        EXPECT_EQ(out.colours, c.colours);
    }
    // EncodePcx reports failure as an empty result: first for a depth of 2 bits, then for 3 pixels
    // where 16 are needed.
    EXPECT_TRUE(pic::EncodePcx(Sample(4, 4, 16, 0, 0), 2).empty());
    pic::Picture short_ = Sample(4, 4, 16, 0, 0);
    short_.pixels.resize(3);
    EXPECT_TRUE(pic::EncodePcx(short_, 8).empty());
}

TEST(PcxFiles, SaveLoadAndPaletteOnly) {
    auto path = std::filesystem::temp_directory_path() / "pictures_pcx_test.pcx";
    pic::Picture in = Sample(30, 20, 256, 5, 6);
    ASSERT_TRUE(pic::SavePcx(path, in, 8));
    pic::Picture out;
    ASSERT_EQ(pic::LoadPcx(path, out), pic::Status::Ok);
    EXPECT_EQ(out.pixels, in.pixels);
    pic::Picture palette;
    ASSERT_EQ(pic::ReadPcxPalette(path, palette), pic::Status::Ok);
    // Reading just the palette still fills in the size from the header but leaves the pixels
    // empty.
    EXPECT_TRUE(palette.pixels.empty());
    EXPECT_EQ(palette.palette, in.palette);
    EXPECT_EQ(palette.width, 30);
    std::filesystem::remove(path);
    EXPECT_EQ(pic::LoadPcx(path, out), pic::Status::CannotOpen);
    EXPECT_EQ(pic::ReadPcxPalette(path, palette), pic::Status::CannotOpen);
    EXPECT_EQ(pic::LoadPcx(std::filesystem::temp_directory_path(), out), pic::Status::CannotOpen);
    EXPECT_FALSE(pic::SavePcx("/nonexistent-dir/x.pcx", in, 8));
}

// A picture is read only as far as its header says it can need: the rest
// of a longer file is never read, and the picture counts as damaged.
TEST(PcxFiles, ReadOnlyAsFarAsThePictureCanNeed) {
    auto path = std::filesystem::temp_directory_path() / "pictures_pcx_sparse.pcx";
    Bytes pixels = Pattern(16, 2, 256);
    Bytes file = MakePcx({8, 1, true}, 16, 2, pixels, 0, 0, true);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    // Growing the file to 1 GiB moves its end away from the palette block, so the last 769 bytes
    // are zeros and hold no marker.
    std::filesystem::resize_file(path, uintmax_t{1} << 30);  // sparse: no disk, no memory
    pic::Picture picture;
    EXPECT_EQ(pic::LoadPcx(path, picture), pic::Status::Damaged);
    EXPECT_EQ(picture.pixels, pixels);
    EXPECT_FALSE(picture.hasPalette) << "the end of the file is not the picture's";
    EXPECT_EQ(pic::ReadPcxPalette(path, picture), pic::Status::Ok);
    EXPECT_FALSE(picture.hasPalette);
    std::filesystem::remove(path);

    // Lines padded far past their need would let a header claim gigabytes.
    file[66] = 0xff, file[67] = 0xff, file[10] = 0xff, file[11] = 0x1f;
    // The header now asks for 65535 bytes a line and 8192 rows, or 536862720 bytes, for a picture
    // of only 131072 pixels.
    EXPECT_EQ(pic::DecodePcx(file.data(), file.size(), picture), pic::Status::WrongFormat);
}

// Only regular files are pictures; a FIFO or a device never blocks the read.
TEST(PictureReading, SpecialFilesCannotBeOpened) {
    const std::string dir = std::filesystem::temp_directory_path() / "pictures_special";
    // Leftovers of an earlier run would make symlink and mkfifo fail because the names exist.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.pcx").c_str()), 0);
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait
    // forever.
    ASSERT_EQ(mkfifo((dir + "/fifo.pcx").c_str(), 0666), 0);
    using Reader = pic::Status (*)(const std::string&, pic::Picture&);
    // SIGALRM ends the whole process by default, so the alarm must be cancelled below or it would
    // strike a later test.
    alarm(10);  // a blocked open or an endless read ends the test here
    for (const std::string& name : {dir + "/zero.pcx", dir + "/fifo.pcx", dir}) {
        for (Reader read : {Reader{pic::LoadPcx}, Reader{pic::ReadPcxPalette}, Reader{pic::LoadGif},
                            Reader{pic::ReadGifPalette}}) {
            pic::Picture picture;
            EXPECT_EQ(read(name, picture), pic::Status::CannotOpen) << name;
        }
    }
    alarm(0);
    std::filesystem::remove_all(dir);
}

}  // namespace
