/*
 * Fetches live readings from the unit. Each method starts a request with Begin, appends the panel,
 * breaker, subfeed or CT byte, and sends it. On success it hands the reply to TakeRecord together
 * with the parser that matches the reading type. A failed send returns false at once, and these
 * methods leave the output as it was.
 */
#include "QvdUser.h"

#include "BranchReadings.h"
#include "CtReadings.h"
#include "PanelReadings.h"
#include "PanelReadingsBlock.h"
#include "ReadingsParsers.h"

// Carries no argument and parses no record; only whether the reply is OK gets recorded.
bool QvdUser::Command132()
{
    Begin(132);
    if (!Send())
        return false;
    return Record(IsReplyOk(reply_));
}

bool QvdUser::GetPanelReadings(uint8_t panel, PanelReadings& readings)
{
    Begin(133).PutU8(panel);
    if (!Send())
        return false;
    return TakeRecord(readings, ParsePanelReadings);
}

bool QvdUser::GetBreakerReadings(uint8_t panel, uint8_t breaker, BranchReadings& readings)
{
    Buffer& b = Begin(134);
    b.PutU8(panel);
    b.PutU8(breaker);
    if (!Send())
        return false;
    return TakeRecord(readings, ParseBreakerReadings);
}

bool QvdUser::GetCtReadings(uint8_t ct, CtReadings& readings)
{
    Begin(136).PutU8(ct);
    if (!Send())
        return false;
    return TakeRecord(readings, ParseCtReadings);
}

bool QvdUser::GetPanelEnergy(uint8_t panel, PanelReadingsBlock& block)
{
    Begin(142).PutU8(panel);
    if (!Send())
        return false;
    return TakeRecord(block, ParsePanelEnergy);
}

bool QvdUser::GetSubfeedReadings(uint8_t panel, uint8_t subfeed, BranchReadings& readings)
{
    Buffer& b = Begin(145);
    b.PutU8(panel);
    b.PutU8(subfeed);
    if (!Send())
        return false;
    return TakeRecord(readings, ParseSubfeedReadings);
}
