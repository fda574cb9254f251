/*
 * Resolves a COM number to a device path in three tiers: a non-empty PDU_COM<n> environment
 * variable first, then the mutex-guarded override map, then the fixed default mapping. A number
 * outside kFirst..kLast yields an empty path at every tier.
 */
#include "ComPortTable.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

// Function-local statics are constructed on first use, so the lock and the map exist before any
// call touches them.
std::mutex& OverrideLock()
{
    static std::mutex lock;
    return lock;
}

std::map<int, std::string>& Overrides()
{
    static std::map<int, std::string> overrides;
    return overrides;
}

bool InRange(int comPort) { return comPort >= ComPortTable::kFirst && comPort <= ComPortTable::kLast; }

} // namespace

namespace ComPortTable {

std::string DefaultPath(int comPort)
{
    if (!InRange(comPort))
        return std::string();
    // For example, COM3 gives /dev/ttyUSB2, COM9 gives /dev/ttyACM0 and COM20 gives /dev/ttyS3.
    if (comPort <= 8)
        return "/dev/ttyUSB" + std::to_string(comPort - 1);
    if (comPort <= 16)
        return "/dev/ttyACM" + std::to_string(comPort - 9);
    return "/dev/ttyS" + std::to_string(comPort - 17);
}

std::string DevicePath(int comPort)
{
    if (!InRange(comPort))
        return std::string();
    std::string var = "PDU_COM" + std::to_string(comPort);
    // A variable that is set but empty counts as unset, and the lookup falls through to the
    // override.
    if (const char* env = std::getenv(var.c_str()); env && *env)
        return env;
    {
        std::lock_guard<std::mutex> guard(OverrideLock());
        auto it = Overrides().find(comPort);
        if (it != Overrides().end())
            return it->second;
    }
    return DefaultPath(comPort);
}

void SetOverride(int comPort, const std::string& path)
{
    if (!InRange(comPort))
        return;
    std::lock_guard<std::mutex> guard(OverrideLock());
    if (path.empty())
        Overrides().erase(comPort);
    else
        Overrides()[comPort] = path;
}

void ClearOverrides()
{
    std::lock_guard<std::mutex> guard(OverrideLock());
    Overrides().clear();
}

} // namespace ComPortTable
