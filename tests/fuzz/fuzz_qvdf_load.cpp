// Feeds arbitrary bytes as a configuration file to both loaders; whatever
// loads is validated (with and without correction), dumped and saved again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "QvdfConfig.h"
#include "QvdfConfigV3.h"

namespace {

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

FILE* Sink()
{
    static FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = MemFileOf(data, size);
    if (fd < 0)
        return 0;

    QvdfConfig config;
    if (config.Load(fd)) {
        QvdfConfig corrected(config);
        std::string minor, serious;
        config.Validate(false, &minor, &serious);
        corrected.Validate(true, &minor, &serious);
        corrected.Validate(false, nullptr, nullptr);
        config.Dump(Sink());
        for (unsigned ct = 0; ct < 130; ++ct)
            config.CtDisplayName(ct);
        const int out = memfd_create("fuzz-qvdf-out", MFD_CLOEXEC);
        if (out >= 0) {
            config.Save(out);
            ::close(out);
        }
    }

    ::lseek(fd, 0, SEEK_SET);
    QvdfConfigV3 legacy;
    if (legacy.Load(fd)) {
        legacy.Dump(Sink());
        QvdfConfig converted;
        if (ConvertConfigV3(legacy, converted))
            converted.Validate(true, nullptr, nullptr);
    }
    ::close(fd);
    return 0;
}
