/*
 * Compares the panel counts with the 42-breaker and 8-subfeed schema-3 arrays; ConvertConfigV3
 * relies on this before indexing them.
 */
#include "PanelBlockV3.h"

bool PanelBlockV3::CountsFit() const
{
    return Panel.BreakerCnt <= kMaxBreakersV3 && Panel.SubfeedCnt <= kMaxSubfeedsV3;
}
