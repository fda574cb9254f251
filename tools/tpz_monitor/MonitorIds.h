#pragma once

// Control ids of TpzMonitor's main window besides the readings fields and
// the CPLD boxes (ReadingsView.h, CpldOutputs.h).
namespace MonitorIds {
constexpr int kStatusLine = 1184;
constexpr int kResetAlarms = 1120;
constexpr int kClearLog = 1054;
constexpr int kExit = 1118;
constexpr int kSetTime = 1048;
constexpr int kResetKwh = 1094;
constexpr int kEventList = 1050;
constexpr int kAlarmsGroup = 1114;
constexpr int kEpoGroup = 1113;
constexpr int kTriggerEpo = 1112;
} // namespace MonitorIds
