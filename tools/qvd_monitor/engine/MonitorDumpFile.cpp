/*
 * Writes dump files and describes their outcome. WriteDumpFile opens the path for writing, lets
 * the caller fill the stream, then checks the stream's error flag and the close. On failure it
 * stores the state and the system's text for errno. Message turns that state into the user's text,
 * and QuoteCsv escapes one CSV field.
 */
#include "MonitorDumpFile.h"

#include "FormatStr.h"
#include "WithReason.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qvd_monitor {

std::string DumpFileResult::Message(const std::string& path) const
{
    switch (State) {
    case Written:
        return {};
    case NotCreated:
        return WithReason(FormatStr("Could not create output file: %s", path), Error);
    case WriteFailed:
        return WithReason(FormatStr("Could not write output file: %s", path), Error);
    }
    // Reached only with a State outside the enum, which gives no message.
    return {};
}

DumpFileResult WriteDumpFile(const std::string& path, const std::function<void(FILE*)>& write)
{
    DumpFileResult result;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        result.State = DumpFileResult::NotCreated;
        result.Error = std::strerror(errno);
        return result;
    }
    write(f);
    const bool written = !std::ferror(f);
    // errno is saved right after the write check because fclose may change it. A write failure
    // reports this saved reason; a failure only at close reports errno as fclose left it.
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        result.State = DumpFileResult::WriteFailed;
        result.Error = std::strerror(written ? errno : writeErrno);
    }
    return result;
}

DumpFileResult WriteDumpFile(const std::string& path, const std::string& text)
{
    // The whole text goes out in one fwrite whose count is not checked; a failure shows through
    // the stream's error flag and the close in the overload above.
    return WriteDumpFile(path, [&](FILE* f) { std::fwrite(text.data(), 1, text.size(), f); });
}

std::string QuoteCsv(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Each quote is written twice, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace qvd_monitor
