#pragma once

#include <string>

#include "ConfigFileResult.h"

// What saving or loading a configuration file by its path came to: the
// result and, where the system refused a call (opening, reading, writing,
// syncing, renaming), its errno, so that the user reads the system's own
// words for it.
struct ConfigFileOutcome {
    ConfigFileResult Result = ConfigFileResult::Ok;
    int Error = 0; // errno of the call that failed; 0 when none did

    bool Ok() const { return Result == ConfigFileResult::Ok; }
    // Why it failed, for a line of its own under the command's message: the
    // system's text of Error, else the result's own (ConfigFileResultText).
    std::string Reason() const;
};
