#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace qvd_monitor {

// The outcome of writing a dump file. Ok only once every byte was written
// and the file was closed; otherwise Error holds the system's reason.
struct DumpFileResult {
    enum Status { Written, NotCreated, WriteFailed };
    Status State = Written;
    std::string Error;

    bool Ok() const { return State == Written; }
    // The message for the user: "Could not create output file: %s", or for
    // a failed write "Could not write output file: %s", either with the
    // system's reason on a line of its own.
    std::string Message(const std::string& path) const;
};

// Creates or empties path and lets write fill it; a write error on the
// stream or a failed close makes the result WriteFailed.
DumpFileResult WriteDumpFile(const std::string& path, const std::function<void(FILE*)>& write);
DumpFileResult WriteDumpFile(const std::string& path, const std::string& text);

// A CSV field in double quotes, each quote inside doubled, so a comma or a
// quote in a name cannot shift the columns.
std::string QuoteCsv(const std::string& text);

} // namespace qvd_monitor
