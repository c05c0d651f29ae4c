#include "DataNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace art {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsMarker(const std::string& line, const char* marker) {
    return Lower(line.substr(0, std::char_traits<char>::length(marker))) == marker;
}

bool IsIgnorable(const std::string& line) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) return true;
    const unsigned char c = static_cast<unsigned char>(line[at]);
    return c == ';' || c < 0x20 || c >= 0x80;
}

std::string CleanField(const std::string& line) {
    std::string value = line.substr(0, line.find(';'));
    value.erase(value.find_last_not_of(" \t\r\n\v\f") + 1);
    return value;
}

class LineReader {
public:
    explicit LineReader(const std::string& text) : in_(text) {}
    bool Raw(std::string& line) {
        if (!std::getline(in_, line)) return false;
        line.erase(line.find_last_not_of(" \t\r\n\v\f") + 1);
        return true;
    }
    // The next significant line, cleaned; "" at the end.
    std::string Field() {
        std::string line;
        while (Raw(line))
            if (!IsIgnorable(line)) return CleanField(line);
        return "";
    }

private:
    std::istringstream in_;
};

class NeedList {
public:
    void Add(PictureNeed::Kind kind, int mode, const std::string& file, const std::string& herb,
             const std::string& label) {
        if (file.empty() || file[0] == '.') return;
        if (!seen_.insert(Lower(file)).second) return;
        needs_.push_back({kind, mode, file, herb, label});
    }
    std::vector<PictureNeed> Take() { return std::move(needs_); }

private:
    std::set<std::string> seen_;
    std::vector<PictureNeed> needs_;
};

}  // namespace

std::vector<PictureNeed> PictureNeedsOf(const std::string& text) {
    LineReader reader(text);
    NeedList needs;
    std::string line, herb;
    while (reader.Raw(line)) {
        if (IsMarker(line, "$issue")) {
            herb = reader.Field();
            reader.Field();  // label
            const std::string banner256 = reader.Field();
            const std::string banner16 = reader.Field();
            needs.Add(PictureNeed::Kind::Banner, 25, banner256, herb, "");
            needs.Add(PictureNeed::Kind::Banner, 18, banner16, herb, "");
        } else if (IsMarker(line, "$program")) {
            const std::string label = reader.Field();
            const std::string picture256 = reader.Field();
            reader.Field();  // colours
            const std::string picture16 = reader.Field();
            needs.Add(PictureNeed::Kind::Link, 25, picture256, herb, label);
            needs.Add(PictureNeed::Kind::Link, 18, picture16, herb, label);
        }
    }
    return needs.Take();
}

bool ReadPictureNeeds(const std::string& datPath, std::vector<PictureNeed>& needs) {
    std::ifstream in(datPath, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    needs = PictureNeedsOf(text);
    return true;
}

}  // namespace art
