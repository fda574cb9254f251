#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ConfigFileResult.h"

// File handling shared by the configuration files of all schemas.

// Reads a whole configuration file: a 32-bit little-endian byte count below
// 64000 and exactly that many bytes, with nothing after them. payload
// receives the bytes after the count.
ConfigFileResult ReadConfigFile(int fd, std::vector<uint8_t>& payload);

// Writes path through a temporary file beside it: write(fd, why) fills the
// temporary file, which is synced and then renamed over path. On any
// failure the temporary file is removed and path is left as it was. An
// existing path that this process may not write is refused (OpenFailed),
// as opening it for writing would be.
ConfigFileResult WriteConfigFileAtomically(const std::string& path,
                                           const std::function<bool(int fd, ConfigFileResult& why)>& write);
