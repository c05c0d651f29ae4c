#include "CommandTail.h"

namespace pixlet {

namespace {

constexpr std::string_view kDefaultExtension = ".PCX";

size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

std::string_view After(std::string_view text, size_t at) {
    return at < text.size() ? text.substr(at + 1) : std::string_view{};
}

std::string FileName(std::string_view beforeBlank) {
    std::string file(beforeBlank);
    if (file.find('.') == std::string::npos) {
        while (!file.empty() && file.back() == ' ') file.pop_back();
        file += kDefaultExtension;
    }
    return file;
}

}  // namespace

int16_t ReadNumber(std::string_view text) {
    size_t at = SkipBlanks(text, 0);
    bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    uint16_t value = 0;
    for (at = SkipBlanks(text, at); at < text.size() && text[at] >= '0' && text[at] <= '9';
         at = SkipBlanks(text, at + 1)) {
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(text[at] - '0'));
    }
    if (negative) value = static_cast<uint16_t>(0u - value);
    return static_cast<int16_t>(value);
}

std::optional<ShowRequest> ParseCommandTail(std::string_view tail) {
    size_t start = tail.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    tail = tail.substr(start);

    size_t blank = tail.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    size_t comma1 = tail.find(',', blank);
    if (comma1 == std::string_view::npos) return std::nullopt;
    size_t comma2 = tail.find(',', comma1 + 1);
    if (comma2 == std::string_view::npos) return std::nullopt;

    ShowRequest request;
    request.file = FileName(tail.substr(0, blank));
    request.display = ReadNumber(After(tail, blank));
    request.x = ReadNumber(After(tail, comma1));
    request.y = ReadNumber(After(tail, comma2));

    size_t comma3 = tail.find(',', comma2 + 1);
    if (comma3 != std::string_view::npos) {
        request.keyWait = true;
        request.backDisplay = ReadNumber(After(tail, comma3));
        size_t comma4 = tail.find(',', comma3 + 1);
        if (comma4 != std::string_view::npos) request.backMode = ReadNumber(After(tail, comma4));
    }
    return request;
}

}  // namespace pixlet
