#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"
#include "ConfigFileOutcome.h"
#include "ConfigFileResult.h"
#include "QvdfLimits.h"

// File handling shared by the configuration files of all schemas.

// Reads a whole configuration file: a 32-bit little-endian byte count below
// 64000 and that many bytes; whatever follows them is not read. payload
// receives the counted bytes.
ConfigFileResult ReadConfigFile(int fd, std::vector<uint8_t>& payload);

// Writes path through a temporary file beside it: write(fd, why) fills the
// temporary file, which is synced and then renamed over path. On any
// failure the temporary file is removed and path is left as it was. An
// existing path that this process may not write is refused (OpenFailed),
// as opening it for writing would be, and so is a folder (OpenFailed,
// EISDIR) or another kind of special file (NotAFile). The outcome keeps
// the errno of the call that failed.
ConfigFileOutcome WriteConfigFileAtomically(const std::string& path,
                                            const std::function<bool(int fd, ConfigFileResult& why)>& write);

// Puts why into result (may be null); returns false, for the refusals.
bool RefuseConfigFile(ConfigFileResult* result, ConfigFileResult why);
// Puts Ok into result (may be null); returns true.
bool AcceptConfigFile(ConfigFileResult* result);

// Save and Load of the configurations of every schema: the payload of
// SaveToBuffer and LoadFromBuffer behind its byte count.
template <typename Config>
bool SaveConfigFile(const Config& config, int fd, ConfigFileResult* result)
{
    Buffer payload(kConfigFileCapacity);
    if (!config.SaveToBuffer(payload, result))
        return false;
    // Cleared first: a write that stops short without an error sets none,
    // and a stale errno must not pass for its reason.
    errno = 0;
    if (!payload.SaveToFile(fd))
        return RefuseConfigFile(result, ConfigFileResult::WriteFailed);
    return true;
}

template <typename Config>
bool LoadConfigFile(Config& config, int fd, ConfigFileResult* result)
{
    std::vector<uint8_t> bytes;
    const ConfigFileResult why = ReadConfigFile(fd, bytes);
    if (why != ConfigFileResult::Ok)
        return RefuseConfigFile(result, why);
    Buffer payload(bytes.data(), int(bytes.size()));
    return config.LoadFromBuffer(payload, result);
}
