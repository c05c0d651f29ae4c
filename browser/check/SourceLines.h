// The data file's physical lines: which line an offset lies on, and the
// lines the browser's reader would split or cut.
#pragma once
#include <string>
#include <vector>

namespace sylvanto::check {

class SourceLines {
  public:
    explicit SourceLines(const std::string& bytes);

    long Count() const { return static_cast<long>(starts_.size()); }
    long LineOf(long offset) const;  // 1-based
    // True when the line holding offset is longer than the reader takes at once.
    bool IsSplit(long offset) const;

    struct LongLine {
        long number;
        long bytes;  // with its line end
    };
    const std::vector<LongLine>& LongLines() const { return longLines_; }
    bool EndsWithLineEnd() const { return endsWithLineEnd_; }
    bool StartsWithByteOrderMark() const { return byteOrderMark_; }

  private:
    std::vector<long> starts_;  // offset of each line's first byte
    std::vector<LongLine> longLines_;
    bool endsWithLineEnd_ = true;
    bool byteOrderMark_ = false;
};

}  // namespace sylvanto::check
