/*
 * A single function-local TargetInfo made on first use; Reset assigns it a default-built one.
 */
#include "TargetInfo.h"

namespace qvdf_config {

TargetInfo& TargetInfo::Current()
{
    static TargetInfo info;
    return info;
}

void TargetInfo::Reset() { Current() = TargetInfo(); }

} // namespace qvdf_config
