#pragma once

#include "TpzReadings.h"

#include <array>

namespace tpz_monitor {

// Control ids of TpzMonitor's main window. The readings fields by the
// quantity they show are in ReadingsFields.h.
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

constexpr int kFrequencyField = 1107;
constexpr int kClockField = 1079;
constexpr int kKwhField = 1047;

// The nine fields shown only in the detailed view, in the order they are
// shown and hidden.
constexpr std::array<int, 9> kDetailFieldIds = {1040, 1002, 1041, 1004, 1042, 1006, 1045, 1049, 1102};

// The alarm check boxes, by alarm entry 0..14.
constexpr std::array<int, TpzReadings::kAlarmCount> kAlarmBoxIds = {1043, 1057, 1058, 1060, 1071, 1072, 1073, 1074,
                                                                    1075, 1059, 1087, 1088, 1089, 1090, 1091};
// The customer alarm boxes (entries 10..14), whose captions the unit names.
constexpr std::array<int, 5> kCustomerAlarmBoxIds = {1087, 1088, 1089, 1090, 1091};

// The CPLD Read boxes by bit 0..15, and the CPLD Write boxes by bit.
constexpr std::array<int, 16> kCpldReadBoxIds = {1044, 1056, 1061, 1062, 1063, 1064, 1065, 1066,
                                                 1067, 1068, 1069, 1070, 1078, 1080, 1081, 1082};
constexpr std::array<int, 16> kCpldWriteBoxIds = {1083, 1084, 1085, 1086, 1092, 1093, 1095, 1096,
                                                  1097, 1098, 1099, 1100, 1101, 1109, 1110, 1111};
constexpr int kCpldReadGroupId = 1077;
constexpr int kCpldWriteGroupId = 1076;
} // namespace MonitorIds

} // namespace tpz_monitor
