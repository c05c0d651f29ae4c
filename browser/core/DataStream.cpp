#include "core/DataStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace sylvanto {
namespace {

bool IsTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view StripTrailing(std::string_view line) {
    while (!line.empty() && IsTrailingSpace(line.back())) line.remove_suffix(1);
    return line;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Where the line holding the byte at `at` starts, looking back no further
// than `from` (itself a line or piece start). Markers stand at line starts,
// so the byte before is looked at first.
long LineStartBefore(const char* base, long from, long at) {
    if (at == from || base[at - 1] == '\n') return at;
    const void* newline = memrchr(base + from, '\n', static_cast<size_t>(at - from));
    return newline ? static_cast<const char*>(newline) - base + 1 : from;
}

// The start of the 299-byte piece that holds the byte at `at`, looking back
// no further than `from` (itself a piece start).
long PieceStartBefore(const char* base, long from, long at) {
    const long lineStart = LineStartBefore(base, from, at);
    return lineStart + (at - lineStart) / (kLineBound - 1) * (kLineBound - 1);
}

}  // namespace

bool StartsWithNoCase(std::string_view line, std::string_view text) {
    if (line.size() < text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (Lower(line[i]) != Lower(text[i])) return false;
    return true;
}

bool IsIgnorableLine(std::string_view line) {
    size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    unsigned char c = static_cast<unsigned char>(line[first]);
    return c == ';' || c < 0x20 || c >= 0x80;
}

bool IsDotLine(std::string_view line) { return !line.empty() && line.front() == '.'; }

bool IsEndOfChunk(std::string_view line) { return StartsWithNoCase(line, "$EOC"); }

std::string_view CleanFieldView(std::string_view line) { return StripTrailing(line.substr(0, line.find(';'))); }

std::string CleanField(std::string_view line) { return std::string(CleanFieldView(line)); }

long ParseNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsTrailingSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::unique_ptr<DataStream> DataStream::Open(const std::string& path) {
    // Nothing is ever written: only a file marked read-only is refused, as
    // DOS refused it for update; one the user merely may not write is read.
    auto file = dos::File::Open(path, dos::Mode::Read);
    if (!file || file->ReadOnly()) return nullptr;
    long size = file->Size();
    if (size < 0) return nullptr;
    return std::unique_ptr<DataStream>(new DataStream(std::move(file), size));
}

// The largest buffer up to 16 KB that can be had; a line's worth at least.
DataStream::DataStream(std::unique_ptr<dos::File> file, long size) : file_(std::move(file)), size_(size) {
    for (int bytes = kStreamBufferBytes; bytes >= kLineBound && !buffer_; bytes /= 2) {
        buffer_.reset(new (std::nothrow) char[bytes]);
        if (buffer_) capacity_ = bytes;
    }
    if (!buffer_) {
        buffer_.reset(new char[kLineBound]);
        capacity_ = kLineBound;
    }
}

bool DataStream::Seek(long offset) {
    if (offset < 0) return false;
    position_ = offset;
    return true;
}

bool DataStream::Refill(long needed) {
    if (position_ < bufferStart_ || position_ > bufferEnd_) bufferStart_ = bufferEnd_ = position_;
    if (bufferEnd_ - position_ >= needed) return true;
    long kept = bufferEnd_ - position_;
    std::memmove(buffer_.get(), buffer_.get() + (position_ - bufferStart_), static_cast<size_t>(kept));
    bufferStart_ = position_;
    if (filePosition_ != bufferEnd_ && !file_->Seek(bufferEnd_)) return false;
    filePosition_ = bufferEnd_;
    long got = file_->Read(buffer_.get() + kept, capacity_ - kept);
    if (got < 0) return false;
    filePosition_ += got;
    bufferEnd_ += got;
    return bufferEnd_ - position_ >= needed;
}

bool DataStream::NextLine(std::string_view& line) {
    long left = size_ - position_;
    if (left < 2) return false;
    long limit = std::min<long>(kLineBound, left) - 1;
    Fill(limit);
    long available = std::min(limit, bufferEnd_ - position_);
    if (available <= 0) return false;
    const char* start = buffer_.get() + (position_ - bufferStart_);
    const void* end = std::memchr(start, '\n', static_cast<size_t>(available));
    long length = end ? static_cast<const char*>(end) - start + 1 : available;
    lineStart_ = position_;
    position_ += length;
    line = std::string_view(start, static_cast<size_t>(length));
    return true;
}

bool DataStream::ReadRawLine(std::string& line) {
    std::string_view raw;
    if (!NextLine(raw)) return false;
    line.assign(StripTrailing(raw));
    return true;
}

bool DataStream::ReadDataLine(std::string& line) {
    while (ReadRawLine(line))
        if (!IsIgnorableLine(line)) return true;
    return false;
}

// Away from the end of the file every line piece is at most 299 bytes, so
// the search can jump from one byte that could begin the marker to the next
// and look only at the pieces that start with one; position_ stays at the
// start of the piece last jumped to, `from` is where the next jump looks.
// The jumps within the bytes buffered run in locals. Near the end, or for a
// marker that starts with a letter, lines are read one by one.
bool DataStream::FindMarker(std::string_view marker) {
    const bool jumpable = !marker.empty() && Lower(marker[0]) == marker[0] && !(marker[0] >= 'a' && marker[0] <= 'z');
    std::string_view line;
    for (long from = position_; jumpable && size_ - position_ > 2 * kLineBound;) {
        Fill(kLineBound);
        const long end = std::min(bufferEnd_, size_ - kLineBound);
        if (end <= position_) break;
        const char* base = buffer_.get() - bufferStart_;  // base[offset] is the byte at file offset
        from = std::max(from, position_);
        if (from >= end) break;  // the file ended early: it is shorter than when opened
        long piece = position_;
        bool candidate = false, nearEnd = false;
        while (!candidate) {
            if (size_ - piece <= 2 * kLineBound) {
                nearEnd = true;
                break;
            }
            const void* hit = std::memchr(base + from, marker[0], static_cast<size_t>(end - from));
            if (!hit) break;
            const long at = static_cast<const char*>(hit) - base;
            piece = PieceStartBefore(base, piece, at);
            from = at + 1;
            if (piece != at) continue;  // a byte inside a piece
            // A piece starting with the marker, or one whose start is not all buffered yet.
            candidate = bufferEnd_ - at < static_cast<long>(marker.size()) ||
                        StartsWithNoCase(std::string_view(base + at, marker.size()), marker);
        }
        if (nearEnd) {
            position_ = piece;
            break;
        }
        if (!candidate) {  // nothing up to `end`: on from the piece that holds it
            position_ = PieceStartBefore(base, piece, end);
            from = end;
            continue;
        }
        position_ = piece;
        if (!NextLine(line)) return false;
        if (StartsWithNoCase(line, marker)) return true;
    }
    while (NextLine(line))
        if (StartsWithNoCase(line, marker)) return true;
    return false;
}

bool DataStream::LookAheadToMarker(std::initializer_list<std::string_view> markers, long& pieceStart,
                                   size_t& aheadLength, std::string_view& buffered) {
    if (size_ - position_ <= 2 * kLineBound) return false;
    Fill(capacity_ / 2);  // reads on only when half the buffer or less is left
    if (position_ < bufferStart_ || position_ >= bufferEnd_) return false;
    const char* base = buffer_.get() - bufferStart_;  // base[offset] is the byte at file offset
    const long end = std::min(bufferEnd_, size_ - kLineBound);
    for (long from = position_; from < end;) {
        const void* hit = std::memchr(base + from, '$', static_cast<size_t>(end - from));
        if (!hit) return false;
        const long at = static_cast<const char*>(hit) - base;
        const long lineStart = LineStartBefore(base, position_, at);
        from = at + 1;
        if ((at - lineStart) % (kLineBound - 1) != 0) continue;  // inside a piece
        std::string_view piece(base + at, static_cast<size_t>(std::min<long>(kLineBound - 1, bufferEnd_ - at)));
        const size_t lineEnd = piece.find('\n');
        if (lineEnd == std::string_view::npos && piece.size() < kLineBound - 1) return false;  // not all buffered
        if (lineEnd != std::string_view::npos) piece = piece.substr(0, lineEnd + 1);
        bool marked = false;
        for (std::string_view marker : markers) marked = marked || StartsWithNoCase(piece, marker);
        if (!marked) continue;
        const long pieceEnd = at + static_cast<long>(piece.size());
        pieceStart = at;
        aheadLength = static_cast<size_t>(pieceEnd - position_);
        buffered = std::string_view(base + position_, static_cast<size_t>(bufferEnd_ - position_));
        return true;
    }
    return false;
}

bool DataStream::CheckDocChunk() {
    std::string line;
    return FindMarker("$DOC") && ReadDataLine(line) && StartsWithNoCase(line, "SBIB");
}

}  // namespace sylvanto
