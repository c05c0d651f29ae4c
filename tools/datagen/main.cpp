// Writes a large, deterministic data file in the SYLVANTO.DAT format:
//   datagen OUTPUT KILOBYTES
// Pages of 4 to 12 links with bodies of made-up herbal prose, comment and
// blank lines between header lines, link pictures on some links. Prints
// "pages N links M bytes B" on success.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A linear congruential generator whose 64-bit state wraps round on overflow. With its fixed seed,
// the same size argument gives the same file each time. Adding, dropping or reordering a draw
// changes the output from there on.
class Random {
  public:
    uint32_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the top 31 bits, because the low bits of such a generator repeat after short
        // periods.
        return static_cast<uint32_t>(state_ >> 33);
    }
    // Gives 0 to n - 1; n must be above zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

  private:
    uint64_t state_ = 0x5eed5eedULL;
};

const char* const kWords[] = {
    "leaf",   "root",    "flower", "seed",     "bark",    "stem",    "tea",      "tincture", "infusion",
    "garden", "bitter",  "sweet",  "aromatic", "mild",    "fresh",   "dried",    "harvest",  "autumn",
    "spring", "summer",  "oil",    "salve",    "poultice", "simmer", "steep",    "cup",      "handful",
    "the",    "a",       "of",     "and",      "in",      "with",    "is",       "for",      "often",
    "used",   "grown",   "picked", "pressed",  "soil",    "sun",     "shade",    "water",    "honey",
};
const char* const kSections[] = {"Description", "Parts Used", "Traditional Uses", "Preparation",
                                 "Cautions",    "History",    "Cultivation",      "Folklore",
                                 "Harvesting",  "Storage",    "In the Kitchen",   "Related Plants"};

// Adds words until the line is at least width long, so it can run over by part of a word. Callers
// pass 30 to 57, which keeps lines within 66 characters. Width must not be 0, as line[0] needs a
// first word.
std::string Sentence(Random& random, size_t width) {
    std::string line;
    while (line.size() < width) {
        if (!line.empty()) line += ' ';
        line += kWords[random.Below(sizeof kWords / sizeof kWords[0])];
    }
    // Lower-case ASCII letters lie 32 above their capitals.
    line[0] = static_cast<char>(line[0] - ('a' <= line[0] && line[0] <= 'z' ? 32 : 0));
    return line + ".";
}

struct Totals {
    long pages = 0, links = 0;
};

void WriteLink(std::FILE* out, Random& random, int page, int link) {
    // A page has at most 12 links, so no section title comes twice on a page.
    std::fprintf(out, "$program\n%s\n", kSections[link % 12]);
    // About one link in eight names pictures; the others fill the same four header lines with ".".
    // The remainder holds the number to five digits, so LP00042V.PCX keeps to the DOS 8.3 form.
    if (random.Below(8) == 0)
        std::fprintf(out, "LP%05d.PCX\n247,255,248,0,1\nLP%05dV.PCX\n9,15,5,0,12\n", page % 100000, page % 100000);
    else
        std::fprintf(out, ".\n.\n.\n.\n");
    int lines = 6 + random.Below(30);
    for (int i = 0; i < lines; ++i) {
        // Two of the twelve kinds put a lone "." or a ";" line among the prose, so the body also
        // holds lines that mean something else in a header.
        int kind = random.Below(12);
        if (kind == 0) std::fputs(".\n", out);
        else if (kind == 1) std::fputs("; editor's note\n", out);
        else std::fprintf(out, "%s\n", Sentence(random, 30 + random.Below(28)).c_str());
    }
    std::fputs("$EOP\n", out);
}

void WritePage(std::FILE* out, Random& random, Totals& totals) {
    int page = static_cast<int>(totals.pages);
    // Drawn before anything is written, because the header states the link count ahead of the
    // links. The range is 4 to 12.
    int links = 4 + random.Below(9);
    std::fprintf(out, "$issue\nHerb %d ; generated\n", page + 1);
    if (random.Below(4) == 0) std::fputs("\n; label follows\n", out);
    // Picture numbers count from 0 and titles from 1: the first page is "Herb 1" with BN00000.PCX.
    std::fprintf(out, "Plant %d\nBN%05d.PCX\nBN%05dV.PCX\n%d\n.\n.\n.\n0\n", page + 1, page % 100000,
                 page % 100000, links);
    for (int link = 0; link < links; ++link) WriteLink(out, random, page, link);
    std::fputs("$EOC\n\n", out);
    totals.pages += 1;
    totals.links += links;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: datagen OUTPUT KILOBYTES\n");
        return 2;
    }
    // Text that is not a number becomes 0 and is turned down below.
    long target = std::atol(argv[2]) * 1024;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || target <= 0) {
        std::fprintf(stderr, "datagen: cannot write %s\n", argv[1]);
        return 1;
    }
    // The startup entry repeats the title and label of the first page written, so the two must
    // change together.
    std::fputs("; Generated reference for load tests\n$DOC\nSBIB\n1\n$EOC\n$market\nGeneral\n$EOC\n"
               "$startup\nHerb 1 (Plant 1)\n$EOC\n",
               out);
    Random random;
    Totals totals;
    while (std::ftell(out) < target) WritePage(out, random, totals);
    // Read before closing. Pages are written whole, so the size may pass the target by part of a
    // page.
    long bytes = std::ftell(out);
    // Closing writes out what is still buffered, so a full disk may not show until here.
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "datagen: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("pages %ld links %ld bytes %ld\n", totals.pages, totals.links, bytes);
    return 0;
}
