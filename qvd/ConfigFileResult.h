#pragma once

// Outcome of saving or loading a configuration file, so a caller can word
// each failure; ConfigFileResultText gives a short English reason.
enum class ConfigFileResult {
    Ok,
    OpenFailed,      // the file (or the temporary file beside it) could not be opened
    NotAFile,        // the path names a device, pipe or socket: only a file is replaced
    ReadFailed,      // reading the file failed
    ShortFile,       // the file ends before its byte count says
    TooLarge,        // the byte count is 64000 or more
    BadSchema,       // the schema word is not one this model reads
    BadCounts,       // a breaker or subfeed count exceeds the records carried
    ShortPayload,    // the content ends inside a record
    TrailingPayload, // bytes are left after the last CT record
    Overflow,        // the configuration does not fit into a file
    BreakersLost,    // a panel uses more breakers than the file's records hold
    WriteFailed,     // writing, flushing or renaming the file failed
};

const char* ConfigFileResultText(ConfigFileResult result);
