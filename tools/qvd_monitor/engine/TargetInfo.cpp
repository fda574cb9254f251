/*
 * Keeps one function-local static instance; Reset assigns a default-constructed value over it.
 */
#include "TargetInfo.h"

namespace qvd_monitor {

TargetInfo& TargetInfo::Current()
{
    static TargetInfo info;
    return info;
}

void TargetInfo::Reset() { Current() = TargetInfo(); }

} // namespace qvd_monitor
