#pragma once

#include <string>

// The tools speak of "COM1" .. "COM32". This table turns a COM number into a
// device path: the environment variable PDU_COM<n> when set, else a per-user
// override (set at start-up from the settings store), else the default:
// COM1-8 = /dev/ttyUSB0-7, COM9-16 = /dev/ttyACM0-7, COM17-32 = /dev/ttyS0-15.
namespace ComPortTable {

constexpr int kFirst = 1;
constexpr int kLast = 32;

// Empty for a number outside 1..32.
std::string DevicePath(int comPort);
// The default path, ignoring environment and overrides.
std::string DefaultPath(int comPort);
// Replaces the per-user override of one COM number; an empty path removes it.
void SetOverride(int comPort, const std::string& path);
void ClearOverrides();

} // namespace ComPortTable
