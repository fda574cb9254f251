// Arbitrary bytes as the user's settings file. Whatever it holds: writing the
// file back (a Set of a key it lacks, then a Remove of that key) keeps every
// value, keeps the lines that hold no setting in their order and gives the
// same file when done a second time; the COM settings reach the port table.
#include "ComPortSettings.h"
#include "ComPortTable.h"
#include "SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A private folder for the file, on a memory file system when there is one
// so the rewrites cost no disk syncs; removed at exit.
class SettingsFolder {
public:
    SettingsFolder()
    {
        dir_ = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz-settings-XXXXXX");
        if (!::mkdtemp(dir_.data()))
            std::abort();
        path_ = dir_ + "/settings.conf";
        // The port table's check below assumes no COM port set by the environment.
        for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
            ::unsetenv(("PDU_COM" + std::to_string(n)).c_str());
    }
    ~SettingsFolder()
    {
        ::unlink(path_.c_str());
        ::rmdir(dir_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A key the store does not hold.
std::string ProbeKey(const SettingsStore& store)
{
    std::string key = "fuzz.probe";
    while (store.Has(key))
        key += 'x';
    return key;
}

// Sets and removes the probe key: the file is written twice.
void Rewrite(SettingsStore& store)
{
    const std::string key = ProbeKey(store);
    if (!store.Set(key, "1") || store.Get(key) != "1" || !store.Remove(key) || store.Has(key))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const SettingsFolder folder;
    const std::string& path = folder.Path();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    SettingsStore store(path);
    if (!store.Load())
        std::abort();

    // Every text before an '=' may be a key.
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> keys;
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        keys.push_back(Trim(line.substr(0, eq)));
        store.GetInt(keys.back(), 0);
    }

    Rewrite(store);
    const std::string rewritten = FileText(path);
    SettingsStore again(path);
    if (!again.Load())
        std::abort();
    for (const std::string& key : keys)
        if (again.Has(key) != store.Has(key) || again.Get(key) != store.Get(key))
            std::abort();

    // Lines without a setting stay, in their order.
    const std::vector<std::string> kept = Lines(rewritten);
    size_t at = 0;
    for (const std::string& line : lines) {
        if (line.find('=') != std::string::npos && line[0] != '#')
            continue;
        while (at < kept.size() && kept[at] != line)
            ++at;
        if (at == kept.size())
            std::abort();
        ++at;
    }

    Rewrite(again);
    if (FileText(path) != rewritten)
        std::abort();

    int overrides = 0;
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n)
        if (!store.Get("COM" + std::to_string(n)).empty())
            ++overrides;
    if (ComPortSettings::Apply(store) != overrides)
        std::abort();
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n) {
        const std::string value = store.Get("COM" + std::to_string(n));
        if (ComPortTable::DevicePath(n) != (value.empty() ? ComPortTable::DefaultPath(n) : value))
            std::abort();
    }
    return 0;
}
