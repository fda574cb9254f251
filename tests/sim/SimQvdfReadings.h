#pragma once

#include <vector>

class Buffer;
struct AlarmState;
struct BranchReadings;
struct CtReadings;
struct PanelReadings;

// The unit's side of the readings replies: each writes the wire form that
// the matching reader of the QVD access layer takes apart.
void PutAlarmState(Buffer& out, const AlarmState& alarm);
void PutPanelReadings(Buffer& out, const PanelReadings& readings);    // 133, 100 bytes
void PutBreakerReadings(Buffer& out, const BranchReadings& readings); // 134, 29 bytes
void PutSubfeedReadings(Buffer& out, const BranchReadings& readings); // 145, 32 bytes
void PutCtReadings(Buffer& out, const CtReadings& readings);          // 136, 24 bytes
void PutPanelEnergy(Buffer& out, float panelKwh, const std::vector<float>& breakerKwh,
                    const std::vector<float>& subfeedKwh); // 142
