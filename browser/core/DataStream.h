// SYLVANTO.DAT as a stream of lines, and the rules every reader of the file
// shares: the 300-byte line bound, the end-of-file rule, ignorable, dot and
// marker lines, and cleaned field values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Dos.h"

namespace sylvanto {

// Longest line a read can return is kLineBound - 1 characters.
constexpr int kLineBound = 300;
constexpr int kStreamBufferBytes = 16384;

// True when line begins with text; ASCII letters compared without case.
bool StartsWithNoCase(std::string_view line, std::string_view text);
// Empty after leading spaces, or starting with ";", a control byte or a byte from 80h.
bool IsIgnorableLine(std::string_view line);
bool IsDotLine(std::string_view line);
bool IsEndOfChunk(std::string_view line);
// Cut at the first ";" and stripped of trailing white space.
std::string CleanField(std::string_view line);
// The same, as a view into line.
std::string_view CleanFieldView(std::string_view line);
// Signed decimal after leading white space; anything else reads as 0.
long ParseNumber(std::string_view text);

// A buffered forward reader over the data file (opened for update, as the
// file is opened everywhere). Positions are byte offsets from the start.
class DataStream {
  public:
    // null when the file cannot be opened for update.
    static std::unique_ptr<DataStream> Open(const std::string& path);
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    long Size() const { return size_; }
    long Tell() const { return position_; }
    // Offset where the line last read (or the marker line found) begins.
    long LineStart() const { return lineStart_; }
    bool Seek(long offset);
    int BufferBytes() const { return capacity_; }

    // One line with trailing white space removed; false at end of file
    // (fewer than 2 bytes left). A line longer than 299 bytes comes in pieces.
    bool ReadRawLine(std::string& line);
    // The next line that is not ignorable, uncleaned; false at end of file.
    bool ReadDataLine(std::string& line);
    // Reads on until a line that starts with marker (without case); the
    // position is then just after that line. False at end of file.
    bool FindMarker(std::string_view marker);
    // "$DOC", then its first significant line must start with "SBIB".
    bool CheckDocChunk();
    // Looks ahead, without moving, for the first line piece from the position
    // that starts with one of the markers (all starting with "$", compared
    // without case), as far as the buffer holds or can take without reading
    // anything twice: its start, the length of the bytes from the position
    // up to the end of that piece, and buffered, all the bytes buffered from
    // the position on. False when no such piece is buffered (or the end of
    // the file is near).
    bool LookAheadToMarker(std::initializer_list<std::string_view> markers, long& pieceStart,
                           size_t& aheadLength, std::string_view& buffered);

  private:
    DataStream(std::unique_ptr<dos::File> file, long size);
    // The next raw line as a view into the buffer (trailing white space kept).
    bool NextLine(std::string_view& line);
    // Makes at least `needed` bytes from the position available, as far as
    // the file has them; most calls find them buffered already.
    bool Fill(long needed) {
        const bool inBuffer = position_ >= bufferStart_ && position_ <= bufferEnd_;
        return (inBuffer && bufferEnd_ - position_ >= needed) || Refill(needed);
    }
    bool Refill(long needed);

    std::unique_ptr<dos::File> file_;
    std::unique_ptr<char[]> buffer_;
    int capacity_ = 0;
    long size_ = 0;
    long position_ = 0;     // next byte a read takes
    long lineStart_ = 0;    // where the last line returned began
    long bufferStart_ = 0;  // file offset of buffer_[0]
    long bufferEnd_ = 0;    // file offset after the last buffered byte
    long filePosition_ = 0; // where the file itself stands
};

}  // namespace sylvanto
