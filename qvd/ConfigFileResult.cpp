/*
 * Maps each configuration file result to one English sentence, shown on a line of its own under a
 * command's message. Every enumerator has its own case.
 */
#include "ConfigFileResult.h"

const char* ConfigFileResultText(ConfigFileResult result)
{
    switch (result) {
    case ConfigFileResult::Ok:
        // Ok has a sentence too, so the text exists for every result a caller may pass.
        return "The configuration file was read or written completely.";
    case ConfigFileResult::OpenFailed:
        return "The file could not be opened.";
    case ConfigFileResult::NotAFile:
        return "The path names a device, pipe or socket, not a file.";
    case ConfigFileResult::ReadFailed:
        return "The file could not be read.";
    case ConfigFileResult::ShortFile:
        // Also for a file too short to hold the count itself, an empty one included.
        return "The file is cut short: it ends before its byte count, or before the bytes that count says.";
    case ConfigFileResult::TooLarge:
        return "The file's byte count is too large for a configuration.";
    case ConfigFileResult::BadSchema:
        return "The file's schema version is not one this program reads.";
    case ConfigFileResult::BadCounts:
        return "A panel's breaker or subfeed count exceeds the records the file holds.";
    case ConfigFileResult::ShortPayload:
        return "The file ends inside a configuration record.";
    case ConfigFileResult::TrailingPayload:
        return "The file has bytes left after its last CT record.";
    case ConfigFileResult::Overflow:
        return "The configuration does not fit into a configuration file.";
    case ConfigFileResult::BreakersLost:
        return "A panel uses more breakers than the file can hold: panel A must be a large panel to save "
               "more than 42 breakers on a panel.";
    case ConfigFileResult::WriteFailed:
        // A write that stops short without an errno leaves Error at 0, so Reason falls back to
        // this sentence.
        return "The file could not be written completely.";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "Unknown configuration file result.";
}
