/*
 * Routes each record read or write to the encoder for the configuration schema: schema 3 selects
 * the schema-3 form, schemas 4 and 5 the current form, and any other schema yields false. The
 * schema test comes first in each && so a refused schema never reaches the encoder and the buffer
 * is left as it was. Breaker and CT records use one in-memory type for every schema and switch
 * encoder on schema 3. Unit, panel and subfeed records have a separate V3 type, so the overload
 * chosen by the record's type must match the schema.
 */
#include "RecordDispatch.h"

#include "Buffer.h"

namespace {

// Schemas 4 and 5 share the current byte forms: schema 5 passes, while schema 3 or 6 fails here.
bool IsCurrent(int schema) { return schema == 4 || schema == 5; }

} // namespace

bool PutUnitRecord(int schema, Buffer& buffer, const UnitConfig& record)
{
    return IsCurrent(schema) && PutUnitConfig(buffer, record);
}

bool GetUnitRecord(int schema, Buffer& buffer, UnitConfig& record)
{
    return IsCurrent(schema) && GetUnitConfig(buffer, record);
}

bool PutUnitRecord(int schema, Buffer& buffer, const UnitConfigV3& record)
{
    return schema == 3 && PutUnitConfigV3(buffer, record);
}

bool GetUnitRecord(int schema, Buffer& buffer, UnitConfigV3& record)
{
    return schema == 3 && GetUnitConfigV3(buffer, record);
}

bool PutPanelRecord(int schema, Buffer& buffer, const PanelConfig& record)
{
    return IsCurrent(schema) && PutPanelConfig(buffer, record);
}

bool GetPanelRecord(int schema, Buffer& buffer, PanelConfig& record)
{
    return IsCurrent(schema) && GetPanelConfig(buffer, record);
}

bool PutPanelRecord(int schema, Buffer& buffer, const PanelConfigV3& record)
{
    return schema == 3 && PutPanelConfigV3(buffer, record);
}

bool GetPanelRecord(int schema, Buffer& buffer, PanelConfigV3& record)
{
    return schema == 3 && GetPanelConfigV3(buffer, record);
}

bool PutBreakerRecord(int schema, Buffer& buffer, const BreakerConfig& record)
{
    // Schema 3 is tested first because IsCurrent(3) is false; the same BreakerConfig is then
    // written in its schema-3 layout.
    if (schema == 3)
        return PutBreakerConfigV3(buffer, record);
    return IsCurrent(schema) && PutBreakerConfig(buffer, record);
}

bool GetBreakerRecord(int schema, Buffer& buffer, BreakerConfig& record)
{
    if (schema == 3)
        return GetBreakerConfigV3(buffer, record);
    return IsCurrent(schema) && GetBreakerConfig(buffer, record);
}

bool PutSubfeedRecord(int schema, Buffer& buffer, const SubfeedConfig& record)
{
    return IsCurrent(schema) && PutSubfeedConfig(buffer, record);
}

bool GetSubfeedRecord(int schema, Buffer& buffer, SubfeedConfig& record)
{
    return IsCurrent(schema) && GetSubfeedConfig(buffer, record);
}

bool PutSubfeedRecord(int schema, Buffer& buffer, const SubfeedConfigV3& record)
{
    return schema == 3 && PutSubfeedConfigV3(buffer, record);
}

bool GetSubfeedRecord(int schema, Buffer& buffer, SubfeedConfigV3& record)
{
    return schema == 3 && GetSubfeedConfigV3(buffer, record);
}

bool PutCtRecord(int schema, Buffer& buffer, const CtConfig& record)
{
    if (schema == 3)
        return PutCtConfigV3(buffer, record);
    return IsCurrent(schema) && PutCtConfig(buffer, record);
}

bool GetCtRecord(int schema, Buffer& buffer, CtConfig& record)
{
    if (schema == 3)
        return GetCtConfigV3(buffer, record);
    return IsCurrent(schema) && GetCtConfig(buffer, record);
}
