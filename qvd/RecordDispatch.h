#pragma once

#include "BreakerConfig.h"
#include "CtConfig.h"
#include "PanelConfig.h"
#include "PanelConfigV3.h"
#include "SubfeedConfig.h"
#include "SubfeedConfigV3.h"
#include "UnitConfig.h"
#include "UnitConfigV3.h"

class Buffer;

// Record forms chosen by configuration schema, for the record commands of
// the unit access layer. Schema 3 takes the schema-3 records, schemas 4 and
// 5 the current ones; any other schema (or a record type that does not
// belong to the schema) returns false and leaves the buffer untouched.
bool PutUnitRecord(int schema, Buffer& buffer, const UnitConfig& record);
bool GetUnitRecord(int schema, Buffer& buffer, UnitConfig& record);
bool PutUnitRecord(int schema, Buffer& buffer, const UnitConfigV3& record);
bool GetUnitRecord(int schema, Buffer& buffer, UnitConfigV3& record);

bool PutPanelRecord(int schema, Buffer& buffer, const PanelConfig& record);
bool GetPanelRecord(int schema, Buffer& buffer, PanelConfig& record);
bool PutPanelRecord(int schema, Buffer& buffer, const PanelConfigV3& record);
bool GetPanelRecord(int schema, Buffer& buffer, PanelConfigV3& record);

bool PutBreakerRecord(int schema, Buffer& buffer, const BreakerConfig& record);
bool GetBreakerRecord(int schema, Buffer& buffer, BreakerConfig& record);

bool PutSubfeedRecord(int schema, Buffer& buffer, const SubfeedConfig& record);
bool GetSubfeedRecord(int schema, Buffer& buffer, SubfeedConfig& record);
bool PutSubfeedRecord(int schema, Buffer& buffer, const SubfeedConfigV3& record);
bool GetSubfeedRecord(int schema, Buffer& buffer, SubfeedConfigV3& record);

bool PutCtRecord(int schema, Buffer& buffer, const CtConfig& record);
bool GetCtRecord(int schema, Buffer& buffer, CtConfig& record);
