// DOS services on Linux: files (names found without regard to letter
// case, "\" a directory separator), the program's path, the current drive,
// directories, and the critical-error hook that failed writes go through.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dos {

// Directory of the running executable, symlinks resolved, no trailing "/"
// ("" for a program in "/").
std::string ProgramDir();
// Where SYLVANTO.CFG lives: $XDG_CONFIG_HOME/marbleon/sylvanto (~/.config,
// from $HOME, when it is unset or not absolute).
std::string ConfigDir();
// 'A' or 'B' when MARBLEON_DRIVE names a floppy drive (any case), else 'C'.
char CurrentDrive();

// Turns a DOS-style name into a Linux path ("\" and "/" both separate).
// Each component that does not exist exactly takes the first entry (in
// byte order) of its directory that matches it without regard to case;
// from the first component that matches nothing, the rest stays as given.
// Relative names stay relative to the working directory.
std::string ResolvePath(const std::string& name);
bool FileExists(const std::string& name);  // can be opened for reading
bool MakeDir(const std::string& name);     // creates missing parents too
bool ChangeDir(const std::string& name);
bool RenameFile(const std::string& from, const std::string& to);  // replaces "to" atomically
bool RemoveFile(const std::string& name);

// DOS extended error information for the critical-error hook.
namespace err {
constexpr int WriteProtected = 0x13, UnknownUnit = 0x14, NotReady = 0x15, BadCommand = 0x16,
              CrcError = 0x17, SeekError = 0x19, UnknownMedia = 0x1A, SectorNotFound = 0x1B,
              OutOfPaper = 0x1C, WriteFault = 0x1D, ReadFault = 0x1E, GeneralFailure = 0x1F,
              SharingViolation = 0x20, LockViolation = 0x21, DiskFull = 0x27, AccessDenied = 0x05,
              InvalidHandle = 0x06;
}
constexpr int kLocusBlock = 2, kLocusNetwork = 3, kLocusCharacter = 4, kLocusMemory = 5;

struct CriticalError {
    int code;      // extended error code
    int locus;     // kLocusBlock for files, kLocusCharacter for the printer
    int drive;     // 0 = A, 1 = B, 2 = C ...
    int sysErrno;  // the Linux errno behind it
};
constexpr int kRetry = 1, kFail = 3;
// The installed handler is called for every failed write (file or
// printer) and returns kRetry (the rest of the write is tried again) or
// kFail. With no handler a failed write fails at once.
using CriticalErrorHandler = std::function<int(const CriticalError&)>;
void SetCriticalErrorHandler(CriticalErrorHandler handler);
// Maps an errno of a failed write to the DOS extended code.
int ExtendedCodeFor(int sysErrno, bool printer);

enum class Mode { Read, ReadUpdate, CreateWrite, Append };

class File {
  public:
    // null when the file cannot be opened: missing (except for the creating
    // modes), a directory, or, for ReadUpdate, a file without write permission.
    static std::unique_ptr<File> Open(const std::string& name, Mode mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    long Read(void* buffer, long count);        // bytes read, 0 at end, -1 on error
    bool Write(const void* data, long count);   // all written (through the critical-error hook)
    bool Seek(long offset);
    long Tell() const;
    long Size() const;
    bool Close();                                // false when flushing or closing failed

  private:
    explicit File(int fd, std::string path);
    int fd_;
    std::string path_;
    bool written_ = false;  // the backend hears of a written file when it is closed
};

}  // namespace dos
