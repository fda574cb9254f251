#pragma once

#include <cstdint>
#include <string>

struct PanelBlock;
struct QvdfConfig;

namespace qvdf_config {

// The property fields of the breaker group and their rules, without any
// control: the dialog maps these fields to its edits.

// Selection types of the breaker group.
enum SelectionType { kSelectNone = 0, kSelectMainFeed = 1, kSelectBreaker = 2, kSelectSubfeed = 3 };

// The breaker group's values as the fields show them.
struct BreakerFields {
    std::string name;
    unsigned position = 0; // slot number, or the stored position off the panel
    unsigned poles = 0;
    unsigned rating = 0;
    unsigned ocAlarm = 0;
    unsigned ocWarning = 0;
    unsigned ucAlarm = 0;
    unsigned neutralAlarm = 0;
    unsigned groundAlarm = 0;
    unsigned hysteresis = 0;
};

enum class BreakerField {
    Name,
    Position,
    Poles,
    Rating,
    OcAlarm,
    OcWarning,
    UcAlarm,
    NeutralAlarm,
    GroundAlarm,
    Hysteresis
};

// Whether a field's row is enabled for a selection type, and whether a
// breaker edit unlocks it for typing.
bool FieldEnabled(BreakerField field, int type);
bool FieldUnlocked(BreakerField field, int type);

// The largest value a field accepts: 200 for the four percent fields, the
// 16-bit word of the record for the others (never cut to its low bits).
unsigned FieldMaximum(BreakerField field);

// Reads a field's text: a non-negative decimal integer up to maximum,
// surrounding blanks allowed. False for anything else; value is unchanged.
bool ParseUnsignedField(const std::string& text, unsigned maximum, unsigned& value);

// The record of the selection on block; type 0, or an index outside the
// records in use, gives the empty fields ("No Breaker Selected").
BreakerFields LoadBreakerFields(const PanelBlock& block, int type, int index);
// Writes the stored fields back. False, with nothing written, for type 0,
// an index outside the records in use, or a value above its field.
bool StoreBreakerFields(PanelBlock& block, int type, int index, const BreakerFields& fields);

// The current-setpoint rules of an applied breaker edit (alarm A, warning
// W, under-current U in percent). Empty when they pass, else the message to
// show; type 0 never passes (message empty, passed false).
struct SetpointCheck {
    bool passed = false;
    std::string message;
};
SetpointCheck CheckCurrentSetpoints(int type, unsigned a, unsigned w, unsigned u);

// The unit-type radios of a large panel: "Tavrel ZY" (zy true) or "Other
// PDU" sets panel A's type, CT connections and connector 2 and panel B's
// connector 1.
void ApplyUnitType(QvdfConfig& config, bool zy);

// The detection on adoption of a large panel.
struct UnitTypeDetection {
    enum Icon { kError, kNone, kInformation };
    int type = 0; // written to panel A's LargePanelType: 0 unknown, 1 ZY, 2 other
    Icon icon = kError;
    std::string message;
};
UnitTypeDetection DetectUnitType(QvdfConfig& config);

} // namespace qvdf_config
