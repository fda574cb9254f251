/*
 * One static TargetInfo, built on first use; Reset replaces every field, then sets schema.
 */
#include "TargetInfo.h"

namespace program_common {

TargetInfo& TargetInfo::Current()
{
    static TargetInfo info;
    return info;
}

void TargetInfo::Reset(uint16_t startSchema)
{
    Current() = TargetInfo();
    Current().schema = startSchema;
}

} // namespace program_common
