// Feeds arbitrary bytes as a configuration file to both loaders; whatever
// loads is validated (with and without correction), dumped and saved again.
// A loaded configuration always saves, and its file loads back and saves to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "QvdfConfig.h"
#include "QvdfConfigV3.h"

namespace {

// Puts the input into an in-memory file and rewinds it, so Load reads from the first byte. A short
// write closes the file and returns -1, and the run then skips the input.
int MemFileOf(const uint8_t* data, size_t size)
{
    const int fd = memfd_create("fuzz-qvdf", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (size > 0 && ::write(fd, data, size) != ssize_t(size)) {
        ::close(fd);
        return -1;
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

// Opened once and kept for the whole process, so Dump output is thrown away without a new stream
// for each input.
FILE* Sink()
{
    static FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// Saves into a fresh in-memory file and takes the size from the offset that Save leaves. It then
// reads that many bytes back from offset 0. Any failure aborts, since a loaded configuration must
// save.
template <typename Config>
std::vector<uint8_t> Saved(const Config& config)
{
    const int fd = memfd_create("fuzz-qvdf-out", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    if (!config.Save(fd))
        std::abort();
    std::vector<uint8_t> bytes(size_t(::lseek(fd, 0, SEEK_CUR)));
    if (::pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        std::abort();
    ::close(fd);
    return bytes;
}

template <typename Config>
void CheckSavesStably(const Config& config)
{
    const std::vector<uint8_t> file = Saved(config);
    const int fd = MemFileOf(file.data(), file.size());
    if (fd < 0)
        std::abort();
    Config again;
    // The reloaded copy must load and must save to exactly the bytes of the first save.
    if (!again.Load(fd) || Saved(again) != file)
        std::abort();
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = MemFileOf(data, size);
    if (fd < 0)
        return 0;

    QvdfConfig config;
    if (config.Load(fd)) {
        // The copy takes the correcting pass, so config itself is dumped and saved as it was
        // loaded.
        QvdfConfig corrected(config);
        std::string minor, serious;
        config.Validate(false, &minor, &serious);
        corrected.Validate(true, &minor, &serious);
        corrected.Validate(false, nullptr, nullptr);
        config.Dump(Sink());
        for (unsigned ct = 0; ct < 130; ++ct)
            config.CtDisplayName(ct);
        CheckSavesStably(config);
    }

    ::lseek(fd, 0, SEEK_SET);
    QvdfConfigV3 legacy;
    if (legacy.Load(fd)) {
        legacy.Dump(Sink());
        CheckSavesStably(legacy);
        QvdfConfig converted;
        if (ConvertConfigV3(legacy, converted))
            converted.Validate(true, nullptr, nullptr);
    }
    ::close(fd);
    return 0;
}
