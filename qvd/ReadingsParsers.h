#pragma once

class Buffer;
struct AlarmState;
struct BranchReadings;
struct CtReadings;
struct PanelReadings;
struct PanelReadingsBlock;

// Readers of the readings replies. Each takes the reply positioned after the
// status byte, reads its fields in wire order straight into the record and
// returns true when the reply did not run short; bytes after the record are
// ignored. After a shortfall the fields not reached hold 0.

// Command 132: reads nothing.
bool IsReplyOk(Buffer& reply);
// Three flag bytes; any non-zero byte reads as 1.
bool ParseAlarmState(Buffer& reply, AlarmState& alarm);
// Command 133 (100 bytes): every field but Kwh.
bool ParsePanelReadings(Buffer& reply, PanelReadings& readings);
// Command 134 (29 bytes): Value0 .. PowerFactor and Alarms[0..2].
bool ParseBreakerReadings(Buffer& reply, BranchReadings& readings);
// Command 145 and the main feed in 133 (32 bytes): Value0 .. Alarms[3].
bool ParseSubfeedReadings(Buffer& reply, BranchReadings& readings);
// Command 136 (24 bytes).
bool ParseCtReadings(Buffer& reply, CtReadings& readings);
// Command 142: the Kwh fields of the block and nothing else. A breaker count
// above 84 or a subfeed count above 16 is refused (false, with the reply's
// error flag clear) before any value past the block's tables is taken.
bool ParsePanelEnergy(Buffer& reply, PanelReadingsBlock& block);
