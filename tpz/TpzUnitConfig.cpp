/*
 * Writes and reads the KTPZ configuration record and its CT entries. Put and Get share one field
 * order: texts first, then ratings, CTs, values, thresholds and alarm names. LocalValue is touched
 * by neither.
 */
#include "TpzUnitConfig.h"

#include "Buffer.h"

bool PutTpzCtConfig(Buffer& buffer, const TpzCtConfig& ct)
{
    // Five words (10 bytes), then AutoZero (4) and Flag (1), give the 15-byte kWireSize.
    buffer.PutU16(ct.Primary);
    buffer.PutU16(ct.Secondary);
    buffer.PutU16(ct.Word2);
    buffer.PutU16(ct.Word3);
    buffer.PutU16(ct.Word4);
    buffer.PutFloat(ct.AutoZero);
    buffer.PutBool(ct.Flag);
    return buffer.IsOk();
}

bool GetTpzCtConfig(Buffer& buffer, TpzCtConfig& ct)
{
    ct.Primary = buffer.GetU16();
    ct.Secondary = buffer.GetU16();
    ct.Word2 = buffer.GetU16();
    ct.Word3 = buffer.GetU16();
    ct.Word4 = buffer.GetU16();
    ct.AutoZero = buffer.GetFloat();
    ct.Flag = buffer.GetBool();
    return buffer.IsOk();
}

bool PutTpzUnitConfig(Buffer& buffer, const TpzUnitConfig& config)
{
    for (const std::string* text : {&config.UnitName, &config.ModelNo, &config.SerialNo, &config.SiteId, &config.TagNo})
        buffer.PutString(*text);
    // Besides the five texts: 3 words (6) + 5 CTs (75) + 11 floats (44) + 8 thresholds (16) = 141,
    // which is kFixedWireSize. The five alarm names are the other five texts.
    buffer.PutU16(config.KvaRating);
    buffer.PutU16(config.NominalVolts);
    buffer.PutU16(config.NominalCurrent);
    for (const TpzCtConfig& ct : config.Cts)
        PutTpzCtConfig(buffer, ct);
    for (float value : config.Values)
        buffer.PutFloat(value);
    for (uint16_t threshold : config.Thresholds)
        buffer.PutU16(threshold);
    for (const std::string& name : config.AlarmNames)
        buffer.PutString(name);
    return buffer.IsOk();
}

bool GetTpzUnitConfig(Buffer& buffer, TpzUnitConfig& config)
{
    for (std::string* text : {&config.UnitName, &config.ModelNo, &config.SerialNo, &config.SiteId, &config.TagNo})
        *text = buffer.GetString();
    config.KvaRating = buffer.GetU16();
    config.NominalVolts = buffer.GetU16();
    config.NominalCurrent = buffer.GetU16();
    for (TpzCtConfig& ct : config.Cts)
        GetTpzCtConfig(buffer, ct);
    for (float& value : config.Values)
        value = buffer.GetFloat();
    for (uint16_t& threshold : config.Thresholds)
        threshold = buffer.GetU16();
    for (std::string& name : config.AlarmNames)
        name = buffer.GetString();
    // Every field is read even after a shortfall, and the single error check at the end decides
    // the result.
    return !buffer.HasError();
}
