#include "settings/Settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#ifdef MARBLEON_SETTINGS_FILE
#include <ini.h>
#endif

namespace plat::settings {

namespace {

const std::vector<Key> kKeys = {
    {"backend", "sdl, terminal, headless",
     "where a program shows: a window (the default; pagevu and essavu use a terminal they are started in), "
     "the terminal, or headless for scripts", {}},
    {"printer", "lp, none, file:PATH, pdf:PATH",
     "the printer: CUPS lp, none, bytes added to the file PATH, or a PDF at PATH (one a job when PATH is a folder); "
     "by default lp when CUPS has a printer, else a PDF a job in the documents folder", {}},
    {"paper", "a4, letter", "the paper of PDF printing", {}},
    {"terminal_graphics", "sixel, kitty, iterm, symbols",
     "how a graphics program draws in a terminal (by default what the terminal is found to show)", {}},
    {"data", "DIRECTORY",
     "where sylvanto finds SYLVANTO.DAT and its pictures (by default beside the program, else the installed data)", {}},
    {"mouse", "none", "none: the programs see no mouse", {}},
    {"fullscreen", "no, yes", "yes: a window starts full screen (Alt+Enter switches); the default is no", {"no", "yes"}},
    {"scaling", "integer, fit",
     "a window enlarges the screen by whole steps (the default), or to fit the window, keeping its shape",
     {"integer", "fit"}},
    {"aspect", "square, 4:3",
     "the 80x25 text screen in a window: square pixels (the default), or stretched to 4:3 as on a monitor",
     {"square", "4:3"}},
    {"wheel", "arrows, off",
     "the mouse wheel sends Up and Down where a program scrolls with them (the default), or nothing",
     {"arrows", "off"}},
};

[[maybe_unused]] const char* ProgramName() {
#ifdef __GLIBC__
    return program_invocation_short_name;
#else
    return "marbleon";
#endif
}

const Key* FindKey(std::string_view name) {
    for (const Key& key : kKeys) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

// text in lines of at most 76 columns, each after indent.
std::string Wrapped(std::string_view text, std::string_view indent) {
    std::string out, line;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > 76) {
            out.append(indent).append(line) += '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out.append(indent).append(line) += '\n';
    return out;
}

std::string ChoicesOf(const Key& key) {
    std::string text;
    for (size_t i = 0; i < key.allowed.size(); ++i) {
        text += i == 0 ? "" : i + 1 == key.allowed.size() ? " or " : ", ";
        text += key.allowed[i];
    }
    return text;
}

// The file's values, read once a run; each bad line is reported once, in line order.
class FileValues {
public:
    explicit FileValues(std::string path) : path_(std::move(path)) {}

    void Read() {
#ifdef MARBLEON_SETTINGS_FILE
        std::ifstream in(path_);
        if (!in) return;
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
        // inih reads on past a line it cannot parse but tells only the first:
        // parse again after each one (the lines after it are seen again).
        for (size_t start = 0; start < lines_.size();) {
            next_ = start;
            const int bad = ini_parse_stream(&FileValues::ReadLine, this, &FileValues::Take, this);
            if (bad <= 0) break;
            const size_t lineNumber = start + static_cast<size_t>(bad);
            Warn(lineNumber, "not a \"key = value\" line");
            start = lineNumber;
        }
        for (const auto& [lineNumber, what] : warnings_) {
            std::fprintf(stderr, "%s: %s:%zu: %s; using the default\n", ProgramName(), path_.c_str(), lineNumber,
                         what.c_str());
        }
#endif
    }

    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }

private:
    // inih's fgets: hands over one line at a time, so next_ is the line being parsed.
    static char* ReadLine(char* buffer, int size, void* self) {
        auto& file = *static_cast<FileValues*>(self);
        if (file.next_ >= file.lines_.size() || size < 2) return nullptr;
        const std::string& line = file.lines_[file.next_++];
        const size_t length = std::min(line.size(), static_cast<size_t>(size) - 2);
        std::memcpy(buffer, line.data(), length);
        buffer[length] = '\n';
        buffer[length + 1] = '\0';
        return buffer;
    }

    // Sections are allowed and make no difference.
    static int Take(void* self, const char* /*section*/, const char* name, const char* value) {
        auto& file = *static_cast<FileValues*>(self);
        const Key* key = FindKey(name);
        if (!key) {
            file.Warn(file.next_, std::string("unknown setting \"") + name + "\"");
        } else if (!key->allowed.empty() &&
                   std::find_if(key->allowed.begin(), key->allowed.end(),
                                [&](const char* allowed) { return std::strcmp(allowed, value) == 0; }) ==
                       key->allowed.end()) {
            file.Warn(file.next_, std::string(name) + " must be " + ChoicesOf(*key));
            file.values_.erase(name);
        } else {
            file.values_[name] = value;
        }
        return 1;
    }

    // The first word on a line stands: a parse after a bad line meets the lines after it again.
    void Warn(size_t lineNumber, std::string what) { warnings_.emplace(lineNumber, std::move(what)); }

    std::string path_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::map<std::string, std::string, std::less<>> values_;
    std::map<size_t, std::string> warnings_;
};

std::unique_ptr<FileValues> loaded;

const FileValues& File() {
    if (!loaded) {
        loaded = std::make_unique<FileValues>(FilePath());
        loaded->Read();
    }
    return *loaded;
}

bool MakeDirectories(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

const std::vector<Key>& Keys() { return kKeys; }

// MARBLEON_ and the key in capitals, but for the few whose variable says more.
std::string EnvironmentName(std::string_view key) {
    if (key == "data") return "MARBLEON_DATA_DIR";
    std::string name = "MARBLEON_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Value(std::string_view key) {
    const char* value = std::getenv(EnvironmentName(key).c_str());
    if (value && *value) return value;
    const auto& values = File().Values();
    const auto found = values.find(key);
    return found == values.end() ? "" : found->second;
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "";
}

std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return xdg && xdg[0] == '/' ? std::string(xdg) : HomeDir() + "/.config";
}

std::string FilePath() { return ConfigHome() + "/marbleon/settings.ini"; }

std::string DefaultFileText() {
    std::ostringstream text;
    text << "# Settings of the Marbleon programs (sylvanto, tallix, pagevu, essavu, pixlet).\n"
            "# One \"key = value\" a line; a line starting with # or ; is a comment.\n"
            "# Take away the # before a key to set it. An environment variable overrides\n"
            "# the line here: MARBLEON_ and the key in capitals (MARBLEON_DATA_DIR for data).\n";
    for (const Key& key : kKeys) {
        const std::string choices = key.choices;
        text << "\n" << Wrapped(std::string(key.meaning) + ".", "# ") << "# (" << choices << ")\n# " << key.name
             << " = " << choices.substr(0, choices.find(',')) << "\n";
    }
    return text.str();
}

void WriteDefaultFile() {
    const std::string path = FilePath();
    struct stat info;
    if (stat(path.c_str(), &info) == 0 || !MakeDirectories(path.substr(0, path.rfind('/')))) return;
    // Written aside and linked in place: two programs starting at once never
    // see half a file, and neither replaces one that is there.
    const std::string fresh = path + "." + std::to_string(getpid());
    bool written = false;
    {
        std::ofstream out(fresh);
        written = static_cast<bool>(out << DefaultFileText() << std::flush);
    }
    if (written) (void)link(fresh.c_str(), path.c_str());
    std::remove(fresh.c_str());
}

std::string HelpText() {
    std::ostringstream text;
    text << "Settings, in " << FilePath() << "\n"
         << Wrapped("(written on the first run with every key commented out; an environment variable "
                    "MARBLEON_ and the key in capitals overrides the file):", "");
    for (const Key& key : kKeys) {
        text << "  " << key.name << " = " << key.choices << "\n" << Wrapped(key.meaning, "      ");
    }
    text << Wrapped("The data directory's variable is " + EnvironmentName("data") +
                        "; MARBLEON_SCRIPT is the input script of the headless backend.", "");
    return text.str();
}

namespace detail {
void Forget() { loaded.reset(); }
}  // namespace detail

}  // namespace plat::settings
