#include "TargetInfo.h"

TargetInfo& TargetInfo::Current()
{
    static TargetInfo info;
    return info;
}

void TargetInfo::Reset() { Current() = TargetInfo(); }
