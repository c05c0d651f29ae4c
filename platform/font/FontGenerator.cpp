// Build-time tool: finds the three glyph tables in a VGA option ROM, checks
// them against known sums and writes them as C++ tables.
//   vga_font_generator ROM OUTPUT.cpp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FontTable {
    int height;
    std::vector<uint8_t> smiley;  // glyph 01h, which only this table holds
    const char* sha256;
};

const FontTable kTables[] = {
    {16, {0x00, 0x00, 0x7e, 0x81, 0xa5, 0x81, 0x81, 0xbd, 0x99, 0x81, 0x81, 0x7e, 0x00, 0x00, 0x00, 0x00},
     "c7dd5990fa5401649cf69e9bbb4c8a51f86865939b9318281a27de7f314eda3a"},
    {14, {0x00, 0x00, 0x7e, 0x81, 0xa5, 0x81, 0x81, 0xbd, 0x99, 0x81, 0x7e, 0x00, 0x00, 0x00},
     "657ca6588b6bf729f0ed71a3d3c781a465bd30cdfb11eb5fc7e27594c0717ea1"},
    {8, {0x7e, 0x81, 0xa5, 0x81, 0xbd, 0x99, 0x81, 0x7e},
     "75c79a7e7fa423dda67ec6d6d76cec86b63f85677726368750c75b0920ddf319"},
};

// ---- SHA-256 (FIPS 180-4) ----
uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

const uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

void CompressBlock(std::array<uint32_t, 8>& h, const uint8_t* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               block[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    uint32_t add[8] = {a, b, c, d, e, f, g, k};
    for (int i = 0; i < 8; ++i) h[i] += add[i];
}

std::string Sha256Hex(const uint8_t* data, size_t size) {
    std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::vector<uint8_t> message(data, data + size);
    message.push_back(0x80);
    while (message.size() % 64 != 56) message.push_back(0);
    uint64_t bits = uint64_t(size) * 8;
    for (int i = 7; i >= 0; --i) message.push_back(uint8_t(bits >> (8 * i)));
    for (size_t i = 0; i < message.size(); i += 64) CompressBlock(h, &message[i]);
    std::string hex;
    char digits[9];
    for (uint32_t word : h) {
        std::snprintf(digits, sizeof digits, "%08x", word);
        hex += digits;
    }
    return hex;
}

// ---- extraction ----
bool Fail(const std::string& message) {
    std::fprintf(stderr, "vga_font_generator: %s\n", message.c_str());
    return false;
}

bool FindTable(const std::vector<uint8_t>& rom, const FontTable& table, std::vector<uint8_t>& glyphs) {
    std::string name = "8x" + std::to_string(table.height) + " font";
    size_t h = static_cast<size_t>(table.height);
    for (size_t at = h; at + table.smiley.size() <= rom.size(); ++at) {
        if (!std::equal(table.smiley.begin(), table.smiley.end(), rom.begin() + static_cast<long>(at))) continue;
        size_t start = at - h;
        if (start + 256 * h > rom.size()) return Fail(name + ": table runs past the end of the ROM");
        glyphs.assign(rom.begin() + static_cast<long>(start), rom.begin() + static_cast<long>(start + 256 * h));
        std::string sum = Sha256Hex(glyphs.data(), glyphs.size());
        if (sum != table.sha256)
            return Fail(name + ": sha256 " + sum + " differs from the expected " + table.sha256 +
                        "; this seabios ROM is not the one the font was checked against");
        return true;
    }
    return Fail(name + ": glyph 01h pattern not found in the ROM");
}

void WriteTable(std::ostream& out, int height, const std::vector<uint8_t>& glyphs) {
    std::string name = "kVgaFont" + std::to_string(height) + "[256 * " + std::to_string(height) + "]";
    out << "extern const uint8_t " << name << ";\n" << "const uint8_t " << name << " = {\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02x,", glyphs[i]);
        out << (i % static_cast<size_t>(height) == 0 ? "    " : "") << byte
            << ((i + 1) % static_cast<size_t>(height) == 0 ? "\n" : "");
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vga_font_generator ROM OUTPUT.cpp\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return Fail(std::string("cannot read ") + argv[1] + " (install Debian's seabios package)"), 1;
    std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::ostringstream source;
    source << "// Generated from " << argv[1] << " by vga_font_generator; do not edit.\n"
           << "#include <cstdint>\n\nnamespace plat::detail {\n\n";
    for (const FontTable& table : kTables) {
        std::vector<uint8_t> glyphs;
        if (!FindTable(rom, table, glyphs)) return 1;
        WriteTable(source, table.height, glyphs);
    }
    source << "}  // namespace plat::detail\n";

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source.str();
    out.close();
    if (!out) return Fail(std::string("cannot write ") + argv[2]), 1;
    return 0;
}
