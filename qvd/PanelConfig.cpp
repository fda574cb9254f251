/*
 * Prints the current panel record, its mains settings and its main feed as labeled text, and moves
 * the record to and from a Buffer. Put and Get walk the same order: three strings, the Installed
 * flag, 13 panel words from Layout to SubfeedCnt, 7 mains words, then the main feed record. A
 * change to one list must be mirrored in the other. The dump masks both passwords and lets
 * DumpLabels choose the labels of two words.
 */
#include "PanelConfig.h"

#include "Buffer.h"

namespace {

// Password texts never reach a dump; the mask does not show their length.
const char kPasswordMask[] = "********";

} // namespace

void PanelConfig::Dump(FILE* f, DumpLabels labels) const
{
    // Only the labels of LargePanelCtConnections and LargePanelType depend on this choice; the
    // printed values are the same.
    const bool tool = labels == DumpLabels::ConfigTool;
    std::fprintf(f, "PanelName: %s\n", PanelName.c_str());
    std::fprintf(f, "Password1: %s\n", kPasswordMask);
    std::fprintf(f, "Password2: %s\n", kPasswordMask);
    std::fprintf(f, "Installed: %s\n", Installed ? "YES" : "NO");
    std::fprintf(f, "Layout: %u\n", unsigned(Layout));
    std::fprintf(f, "Panel Size: %u\n", unsigned(PanelSize));
    std::fprintf(f, "Rated By: %u\n", unsigned(RatedBy));
    std::fprintf(f, "KVA Rating: %u\n", unsigned(KvaRating));
    // The main board type and the two connector types share one line, in that order.
    std::fprintf(f, "Interface Boards: %u %u %u\n", unsigned(MainBoardType), unsigned(Connector1Type),
                 unsigned(Connector2Type));
    // The label is the format string itself, so each choice must keep exactly one %u for the
    // value.
    std::fprintf(f, tool ? "Large Panel CT Connections: %u\n" : "Reserved2: %u\n", unsigned(LargePanelCtConnections));
    std::fprintf(f, tool ? "Large Panel Type: %u\n" : "Reserved3: %u\n", unsigned(LargePanelType));
    std::fprintf(f, "Reserved4: %u\n", unsigned(Reserved4));
    std::fprintf(f, "Reserved5: %u\n", unsigned(Reserved5));
    std::fprintf(f, "BreakerCnt: %u\n", unsigned(BreakerCnt));
    std::fprintf(f, "SubfeedCnt: %u\n", unsigned(SubfeedCnt));
    std::fprintf(f, "Main Voltage Rating: %u\n", unsigned(Mains.MainVoltageRating));
    std::fprintf(f, "Over-Voltage Setpoint: %u\n", unsigned(Mains.OverVoltageSetpoint));
    std::fprintf(f, "Under-Voltage Setpoint: %u\n", unsigned(Mains.UnderVoltageSetpoint));
    std::fprintf(f, "NominalFrequency: %u\n", unsigned(Mains.NominalFrequency));
    std::fprintf(f, "Over Frequency Setpoint: %u\n", unsigned(Mains.OverFrequencySetpoint));
    std::fprintf(f, "Under Frequncy Setpoint: %u\n", unsigned(Mains.UnderFrequencySetpoint));
    std::fprintf(f, "Hysteresis Interval: %u (seconds)\n", unsigned(Mains.HysteresisInterval));
    Mains.MainFeed.Dump(f);
}

bool PutPanelConfig(Buffer& buffer, const PanelConfig& record)
{
    buffer.PutString(record.PanelName);
    buffer.PutString(record.Password1);
    buffer.PutString(record.Password2);
    buffer.PutBool(record.Installed);
    // The initializer list fixes the byte order of the words; reordering it changes the byte form
    // and must be matched in GetPanelConfig.
    for (uint16_t word :
         {record.Layout, record.PanelSize, record.RatedBy, record.KvaRating, record.MainBoardType,
          record.Connector1Type, record.Connector2Type, record.LargePanelCtConnections, record.LargePanelType,
          record.Reserved4, record.Reserved5, record.BreakerCnt, record.SubfeedCnt})
        buffer.PutU16(word);
    const MainsConfig& m = record.Mains;
    for (uint16_t word : {m.MainVoltageRating, m.OverVoltageSetpoint, m.UnderVoltageSetpoint, m.NominalFrequency,
                          m.OverFrequencySetpoint, m.UnderFrequencySetpoint, m.HysteresisInterval})
        buffer.PutU16(word);
    // The main feed's own result is not checked; the buffer's error state tested next covers it.
    PutSubfeedConfig(buffer, m.MainFeed);
    return !buffer.HasError();
}

bool GetPanelConfig(Buffer& buffer, PanelConfig& record)
{
    record.PanelName = buffer.GetString();
    record.Password1 = buffer.GetString();
    record.Password2 = buffer.GetString();
    record.Installed = buffer.GetBool();
    // Pointers to the fields let one loop assign them in the same sequence that PutPanelConfig
    // writes them.
    for (uint16_t* word :
         {&record.Layout, &record.PanelSize, &record.RatedBy, &record.KvaRating, &record.MainBoardType,
          &record.Connector1Type, &record.Connector2Type, &record.LargePanelCtConnections, &record.LargePanelType,
          &record.Reserved4, &record.Reserved5, &record.BreakerCnt, &record.SubfeedCnt})
        *word = buffer.GetU16();
    MainsConfig& m = record.Mains;
    // Seven mains words follow, ending with HysteresisInterval, just as they are written.
    for (uint16_t* word : {&m.MainVoltageRating, &m.OverVoltageSetpoint, &m.UnderVoltageSetpoint, &m.NominalFrequency,
                           &m.OverFrequencySetpoint, &m.UnderFrequencySetpoint, &m.HysteresisInterval})
        *word = buffer.GetU16();
    GetSubfeedConfig(buffer, m.MainFeed);
    return !buffer.HasError();
}
