#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// One user's settings of the suite, kept as "key=value" lines in a text file
// (by default $XDG_CONFIG_HOME/pdu-service-tools/settings.conf, with
// ~/.config standing in for an unset XDG_CONFIG_HOME). Lines starting with
// '#' and blank lines are kept as they are when the file is rewritten.
//
// A missing file is an empty store; the file and its folder are created by
// the first Set. Only a regular file (links followed) of at most
// kMaxFileBytes, with lines of at most kMaxLineBytes, is read: anything else
// (a FIFO, a device, a folder, an oversized file) leaves the store empty,
// and the store then never writes over it. Every Set rewrites the whole
// file through a temporary file in the same folder and a rename, so a crash
// never leaves half a file.
// Keys are case-sensitive; blanks around keys and values are dropped.
// Not thread-safe: the GUI thread owns the store.
class SettingsStore {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxLineBytes = 8 * 1024;

    SettingsStore() : SettingsStore(DefaultPath()) {}
    explicit SettingsStore(std::string path);

    // The settings file of the current user; empty when neither
    // XDG_CONFIG_HOME nor HOME is set.
    static std::string DefaultPath();

    // Reads the file; a missing file gives an empty store and true. False
    // when the file exists but cannot be read or is refused (the store is
    // then empty, and LastError names the file and the reason).
    bool Load();

    const std::string& Path() const { return path_; }
    bool Has(const std::string& key) const;
    std::string Get(const std::string& key, const std::string& fallback = std::string()) const;
    // The value as a decimal integer; fallback when missing or not a number.
    long GetInt(const std::string& key, long fallback) const;

    // Sets one value and writes the file at once. False (the value is then
    // held only in memory) when the key is empty or holds '=' or a line
    // break, when the value holds a line break, when the line or the file
    // would pass its bound, when the last Load did not read an existing
    // file, or when writing failed.
    bool Set(const std::string& key, const std::string& value);
    bool Remove(const std::string& key);

    // Why the last Load or Set failed, for the user's message.
    const std::string& LastError() const { return lastError_; }

private:
    struct Line {
        std::string key; // empty for a comment or blank line
        std::string text;
    };

    bool ReadBounded(std::string* text);
    bool CannotRead(int err);
    bool Refuse(const std::string& why);
    static std::string TooLarge();
    void AddLine(const std::string& text);
    bool Save();
    void DropLines(const std::string& key);
    static bool ValidKey(const std::string& key);

    std::string path_;
    std::vector<Line> lines_;
    std::map<std::string, std::string> values_;
    std::string lastError_;
    bool unread_ = false; // the last Load found a file it did not read
};
