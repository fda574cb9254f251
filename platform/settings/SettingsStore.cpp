/*
 * Keeps a settings file both as its lines and as a key-to-value map. Load fills both through
 * ReadBounded and AddLine. Has, Get and GetInt read only the map. Set and Remove change both, then
 * Save rebuilds the file from the lines alone, so comments, blank lines and order survive a
 * rewrite. A failed read sets unread_, which Save checks before writing, so an existing file is
 * replaced only after a successful Load.
 */
#include "SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drops spaces, tabs and carriage returns at both ends, so CRLF files read like LF files;
// all-blank text gives an empty string.
std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Reached only for a file that failed S_ISREG; it supplies the wording of the refusal message.
const char* FileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something else";
}

std::string ErrnoText(const std::string& what, const std::string& path, int err)
{
    return what + " " + path + ": " + std::strerror(err);
}

// Creates every missing folder of path's parent, private to the user.
bool MakeParentFolders(const std::string& path, int* err)
{
    // Each '/' after the first character ends one ancestor, shortest first: for "/a/b/c.conf" it
    // makes "/a", then "/a/b". EEXIST counts as success.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            *err = errno;
            return false;
        }
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::DefaultPath()
{
    std::string base;
    // XDG_CONFIG_HOME counts only as an absolute path; otherwise HOME/.config is used.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        return std::string();
    return base + "/pdu-service-tools/settings.conf";
}

bool SettingsStore::ValidKey(const std::string& key)
{
    // A key must come back unchanged after being written as "key=value" and parsed by AddLine: no
    // leading '#', no '=' or line break, and no end blanks for Trim to drop.
    return !key.empty() && key[0] != '#' && key.find_first_of("=\n\r") == std::string::npos && Trim(key) == key;
}

bool SettingsStore::Load()
{
    // Everything from a former Load goes first, so a failed Load leaves an empty store, never
    // stale values.
    lines_.clear();
    values_.clear();
    lastError_.clear();
    unread_ = false;
    if (path_.empty()) {
        lastError_ = "No settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    std::string text;
    if (!ReadBounded(&text))
        return false;
    // Splits at '\n'. A last line without one is still taken. A text ending in '\n' gives no empty
    // last line, because start then equals the size.
    for (size_t start = 0, number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // One overlong line refuses the whole file, and Refuse also empties what earlier lines
        // added.
        if (end - start > kMaxLineBytes)
            return Refuse("line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes)
                          + " bytes");
        AddLine(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool SettingsStore::ReadBounded(std::string* text)
{
    // Non-blocking, so that a FIFO in place of the file cannot hold up the
    // open; what was opened is checked, not what the name pointed at before.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A missing file is no error, and the store stays empty. Any other failure to open marks the
    // file unread.
    if (fd < 0)
        return errno == ENOENT || CannotRead(errno);
    struct stat info {};
    std::string refusal;
    int err = 0;
    // Failures are only recorded here and reported after the descriptor is closed below.
    if (::fstat(fd, &info) != 0)
        err = errno;
    else if (!S_ISREG(info.st_mode))
        refusal = std::string("not a regular file but ") + FileKind(info.st_mode);
    else if (info.st_size > off_t(kMaxFileBytes))
        refusal = TooLarge();
    // One byte more than allowed tells a file that grew since fstat.
    size_t done = 0;
    if (err == 0 && refusal.empty()) {
        text->resize(kMaxFileBytes + 1);
        // Stops at end of file (read gives 0), on an error other than EINTR, or when the buffer is
        // full.
        while (done < text->size()) {
            ssize_t n = ::read(fd, text->data() + done, text->size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                err = errno;
            if (n <= 0)
                break;
            done += size_t(n);
        }
        // Shrinks to the bytes actually read, so a short file leaves no zero padding.
        text->resize(done);
        if (done > kMaxFileBytes)
            refusal = TooLarge();
    }
    ::close(fd);
    if (err != 0)
        return CannotRead(err);
    // True when nothing was refused; otherwise Refuse records why and gives false.
    return refusal.empty() || Refuse(refusal);
}

std::string SettingsStore::TooLarge() { return "larger than " + std::to_string(kMaxFileBytes) + " bytes"; }

// Marking the file unread stops a later Save from replacing a file whose content is unknown.
bool SettingsStore::CannotRead(int err)
{
    lastError_ = ErrnoText("Cannot read", path_, err);
    unread_ = true;
    return false;
}

// Unlike CannotRead, it empties lines and values, because a refusal can come after lines were
// added.
bool SettingsStore::Refuse(const std::string& why)
{
    lines_.clear();
    values_.clear();
    lastError_ = path_ + ": " + why;
    unread_ = true;
    return false;
}

// A line is a setting only when, once trimmed, it is not a comment and has '=' past its first
// character. For "  speed = 9600 " the key is "speed" and the value "9600". Every line keeps its
// raw text for rewriting.
void SettingsStore::AddLine(const std::string& text)
{
    Line line;
    line.text = text;
    std::string trimmed = Trim(text);
    size_t eq = trimmed.find('=');
    if (!trimmed.empty() && trimmed[0] != '#' && eq != std::string::npos && eq > 0) {
        line.key = Trim(trimmed.substr(0, eq));
        std::string value = Trim(trimmed.substr(eq + 1));
        // A repeated key: the later line wins, the earlier one goes.
        if (values_.count(line.key))
            DropLines(line.key);
        values_[line.key] = value;
    }
    lines_.push_back(line);
}

void SettingsStore::DropLines(const std::string& key)
{
    // Comment and blank lines have an empty key, which no stored key matches.
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.key == key; }),
                 lines_.end());
}

bool SettingsStore::Has(const std::string& key) const { return values_.count(key) != 0; }

std::string SettingsStore::Get(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// Trailing text such as "12abc", or a value beyond long's range, gives the fallback.
long SettingsStore::GetInt(const std::string& key, long fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty())
        return fallback;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return fallback;
    return value;
}

bool SettingsStore::Set(const std::string& key, const std::string& value)
{
    lastError_.clear();
    std::string clean = Trim(value);
    // The key is checked as given; the value is checked before trimming but stored trimmed.
    if (!ValidKey(key) || value.find_first_of("\n\r") != std::string::npos) {
        lastError_ = "Invalid setting: " + key;
        return false;
    }
    // The 1 is the '='. This matches the line limit Load enforces.
    if (key.size() + 1 + clean.size() > kMaxLineBytes) {
        lastError_ = "Setting too long for the settings file: " + key;
        return false;
    }
    values_[key] = clean;
    // An existing line is rewritten in place among its comments; only a new key is appended.
    for (auto& line : lines_) {
        if (line.key == key) {
            line.text = key + "=" + clean;
            return Save();
        }
    }
    lines_.push_back(Line{key, key + "=" + clean});
    return Save();
}

bool SettingsStore::Remove(const std::string& key)
{
    lastError_.clear();
    // Removing a key that is not there succeeds without a write.
    if (!values_.erase(key))
        return true;
    DropLines(key);
    return Save();
}

bool SettingsStore::Save()
{
    if (path_.empty()) {
        lastError_ = "No settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    // A file that could not be read may hold settings worth keeping: it is
    // left alone rather than replaced by what little this store holds.
    if (unread_) {
        lastError_ = "Not saved: " + path_ + " was not read";
        return false;
    }
    std::string text;
    // Each line gets a '\n', so a file that lacked a final newline gains one.
    for (const auto& line : lines_) {
        text += line.text;
        text += '\n';
    }
    // Never write a file that the next Load would refuse.
    if (text.size() > kMaxFileBytes) {
        lastError_ = "Not saved: " + path_ + " would be " + TooLarge();
        return false;
    }
    int err = 0;
    if (!MakeParentFolders(path_, &err)) {
        lastError_ = ErrnoText("Cannot create the folder of", path_, err);
        return false;
    }
    // mkstemp fills in the X's with a unique name beside the target, so the rename stays on one
    // file system.
    std::string temp = path_ + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        lastError_ = ErrnoText("Cannot write", temp, errno);
        return false;
    }
    bool ok = true;
    // Continues after partial writes; a zero or failed write other than EINTR ends with ok false.
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += size_t(n);
    }
    // Synced before the rename, so the new name never points at unwritten data.
    ok = ok && ::fsync(fd) == 0;
    err = errno;
    ::close(fd);
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // On any failure the temporary file is removed and the old file stays as it was.
    if (!ok) {
        ::unlink(temp.c_str());
        lastError_ = ErrnoText("Cannot write", path_, err);
    }
    return ok;
}
