/*
 * Keeps the program's one TargetInfo, made on first use; Reset restores defaults.
 */
#include "TargetInfo.h"

namespace tpz_common {

TargetInfo& TargetInfo::Current()
{
    static TargetInfo info;
    return info;
}

void TargetInfo::Reset() { Current() = TargetInfo(); }

} // namespace tpz_common
