/*
 * Does for the schema-3 panel record what the current panel code does: a labeled dump with masked
 * passwords, and a Buffer form in one fixed order. Schema 3 has no Installed flag and no
 * hysteresis word, and it places five reserved words before Layout. Its wire order is therefore
 * three strings, 14 words from Reserved1 to UnderFrequencySetpoint, then the schema-3 main feed.
 */
#include "PanelConfigV3.h"

#include "Buffer.h"

void PanelConfigV3::Dump(FILE* f) const
{
    // Password texts never reach a dump; the mask does not show their length.
    static const char kPasswordMask[] = "********";
    std::fprintf(f, "PanelName: %s\n", PanelName.c_str());
    std::fprintf(f, "Password1: %s\n", kPasswordMask);
    std::fprintf(f, "Password2: %s\n", kPasswordMask);
    // Reserved words print under their raw names; the conversion to the current form turns
    // Reserved2 and Reserved3 into the large-panel fields.
    std::fprintf(f, "Reserved1: %u\n", unsigned(Reserved1));
    std::fprintf(f, "Reserved2: %u\n", unsigned(Reserved2));
    std::fprintf(f, "Reserved3: %u\n", unsigned(Reserved3));
    std::fprintf(f, "Reserved4: %u\n", unsigned(Reserved4));
    std::fprintf(f, "Reserved5: %u\n", unsigned(Reserved5));
    // Unlike the current dump, Layout follows the reserved words here, matching this record's
    // field order.
    std::fprintf(f, "Layout: %u\n", unsigned(Layout));
    std::fprintf(f, "BreakerCnt: %u\n", unsigned(BreakerCnt));
    std::fprintf(f, "SubfeedCnt: %u\n", unsigned(SubfeedCnt));
    std::fprintf(f, "MainVoltageRating: %u\n", unsigned(MainVoltageRating));
    std::fprintf(f, "OverVoltageSetpoint: %u\n", unsigned(OverVoltageSetpoint));
    std::fprintf(f, "UnderVoltageSetpoint: %u\n", unsigned(UnderVoltageSetpoint));
    std::fprintf(f, "NominalFrequency: %u\n", unsigned(NominalFrequency));
    std::fprintf(f, "OverFrequencySetpoint: %u\n", unsigned(OverFrequencySetpoint));
    std::fprintf(f, "UnderFrequncySetpoint: %u\n", unsigned(UnderFrequencySetpoint));
    MainFeed.Dump(f);
}

bool PutPanelConfigV3(Buffer& buffer, const PanelConfigV3& record)
{
    buffer.PutString(record.PanelName);
    buffer.PutString(record.Password1);
    buffer.PutString(record.Password2);
    // The list order is the wire order, and GetPanelConfigV3 must read the words in the same
    // sequence.
    for (uint16_t word : {record.Reserved1, record.Reserved2, record.Reserved3, record.Reserved4, record.Reserved5,
                          record.Layout, record.BreakerCnt, record.SubfeedCnt, record.MainVoltageRating,
                          record.OverVoltageSetpoint, record.UnderVoltageSetpoint, record.NominalFrequency,
                          record.OverFrequencySetpoint, record.UnderFrequencySetpoint})
        buffer.PutU16(word);
    // The main feed uses the schema-3 subfeed form; its result is covered by the error check that
    // follows.
    PutSubfeedConfigV3(buffer, record.MainFeed);
    return !buffer.HasError();
}

bool GetPanelConfigV3(Buffer& buffer, PanelConfigV3& record)
{
    record.PanelName = buffer.GetString();
    record.Password1 = buffer.GetString();
    record.Password2 = buffer.GetString();
    // Reads 14 words in the order PutPanelConfigV3 writes them, with Layout sixth.
    for (uint16_t* word : {&record.Reserved1, &record.Reserved2, &record.Reserved3, &record.Reserved4,
                           &record.Reserved5, &record.Layout, &record.BreakerCnt, &record.SubfeedCnt,
                           &record.MainVoltageRating, &record.OverVoltageSetpoint, &record.UnderVoltageSetpoint,
                           &record.NominalFrequency, &record.OverFrequencySetpoint, &record.UnderFrequencySetpoint})
        *word = buffer.GetU16();
    GetSubfeedConfigV3(buffer, record.MainFeed);
    return !buffer.HasError();
}
