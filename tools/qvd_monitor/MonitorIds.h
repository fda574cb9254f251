#pragma once

#include "ConnectMessage.h"

namespace qvd_monitor {

// Control, menu, message and timer ids of the monitor window (template 102,
// menu 138).
namespace MonitorIds {

// Panel status, clock and the main readings' labels.
constexpr int kUnitName = 1001;
constexpr int kPanelName = 1002;
constexpr int kTogglePanel = 1045;
constexpr int kClock = 1079;
constexpr int kSetClock = 1048;
constexpr int kPctHeader = 1080;
constexpr int kVllHeader = 1081;
constexpr int kGroundLabel = 1082;
constexpr int kNeutralLabel = 1083;

// The readings grid: [column][phase X, Y, Z], columns in the order shown.
constexpr int kColumns = 11;
constexpr int kGrid[kColumns][3] = {
    {1003, 1004, 1005}, // I-RMS
    {1011, 1012, 1016}, // I-PCT
    {1008, 1009, 1010}, // I-THD
    {1013, 1014, 1015}, // I-CF
    {1039, 1040, 1041}, // VLL-RMS
    {1018, 1019, 1020}, // VLN-RMS
    {1021, 1022, 1023}, // V-THD
    {1024, 1025, 1026}, // V-CF
    {1027, 1028, 1029}, // Power
    {1030, 1031, 1032}, // VA
    {1033, 1034, 1035}, // PF
};
enum Column { kIRms, kIPct, kIThd, kICf, kVll, kVln, kVThd, kVCf, kPower, kVa, kPf };
constexpr int kGround = 1006;
constexpr int kNeutral = 1007;
constexpr int kTotalPower = 1036;
constexpr int kTotalVa = 1037;
constexpr int kTotalPf = 1038;
constexpr int kPanelKwh = 1042;
constexpr int kResetKwh = 1054;

// Lists and the bottom row.
constexpr int kListGroup = 1075;
constexpr int kBreakerList = 1044;
constexpr int kSubfeedList = 1070;
constexpr int kFirmware = 1085;
constexpr int kAutoZero = 1076;
constexpr int kDump = 1055;
constexpr int kToggleList = 1053;
constexpr int kToggleView = 1046;
constexpr int kEvents = 1052;

// Menu 138.
constexpr int kMenuExit = 32773;
constexpr int kMenuEventLogs = 32781;
constexpr int kMenuBreakers = 32782;
constexpr int kMenuSubfeeds = 32780;
constexpr int kMenuDumpReadings = 32787;
constexpr int kMenuDumpEventLog = 32788;
constexpr int kMenuDumpConfiguration = 32789;
constexpr int kMenuAlarmsRaw = 32783;
constexpr int kMenuAlarmsFiltered = 32784;
constexpr int kMenuAlarmsLatched = 32785;
constexpr int kMenuAlarmsClearAll = 32786;
constexpr int kMenuAbout = 32774;

// Posted messages: the window's own start-up, and what the worker tells.
using window_common::kConnectMessage;
// Readings of the panel shown were stored: the engine's ShownPanel has them.
constexpr int kReadingsMessage = 0x8002;
// The unit clock waits in the engine's ClockHandoff.
constexpr int kClockMessage = 0x8006;
// The polling ended by an error; the payload is the text for the user.
constexpr int kPollingStoppedMessage = 0x8007;
// The line's state changed; the payload is the new LinkStatus.
constexpr int kLinkMessage = 0x8008;

constexpr int kIconTimer = 101;
constexpr int kIconTimerMs = 200;
// Shows the marked readings held back by the pacing.
constexpr int kReadingsTimer = 102;

} // namespace MonitorIds

} // namespace qvd_monitor
