#pragma once

#include "CtRules.h"
#include "TpzUnitConfig.h"

namespace tpz_config {

// Control ids of the main dialog (template 102).
namespace ConfigIds {

// Identification texts.
constexpr int kUnitName = 1003;
constexpr int kModelNo = 1007;
constexpr int kSerialNo = 1009;
constexpr int kSiteId = 1010;
constexpr int kTagNo = 1022;
// RS-485 port (display only).
constexpr int kAddress = 1004;
constexpr int kProtocol = 1071;
constexpr int kProtocolShadow = 1076;
constexpr int kBaud = 1069;
constexpr int kBaudShadow = 1067;
constexpr int kParity = 1070;
constexpr int kParityShadow = 1068;
// Rating.
constexpr int kKva = 1005;
constexpr int kVolts = 1006;
// CTs in the order X, Y, Z, neutral, ground.
constexpr int kCtCount = CtRules::kCtCount;
constexpr int kCtPrimary[kCtCount] = {1020, 1050, 1054, 1058, 1062};
constexpr int kCtSecondary[kCtCount] = {1046, 1051, 1055, 1059, 1063};
constexpr int kAutoZero[kCtCount] = {1049, 1053, 1057, 1061, 1065};
constexpr int kStdPrimary[kCtCount] = {1023, 1052, 1060, 1066, 1078};
constexpr int kStdSecondary[kCtCount] = {1047, 1056, 1064, 1077, 1079};
constexpr int kSelectStandard = 1024;
constexpr int kNonStandardWarning = 1028;
constexpr int kStdGroundOverCurrent = 1030;
// Alarm thresholds.
constexpr int kOverVoltage = 1011;
constexpr int kUnderVoltage = 1012;
constexpr int kPhaseOverCurrent = 1013;
constexpr int kNeutralOverCurrent = 1014;
constexpr int kGroundOverCurrent = 1016;
constexpr int kFrequencyDeviation = 1017;
constexpr int kVoltageThd = 1018;
constexpr int kHysteresis = 1073;
// Customer alarm descriptions 1 to 5.
constexpr int kAlarmCount = TpzUnitConfig::kAlarmNameCount;
constexpr int kAlarmName[kAlarmCount] = {1033, 1034, 1035, 1036, 1037};
// Buttons.
constexpr int kEdit = 1019;
constexpr int kCancelEdit = 1021;
constexpr int kApply = 1015;
constexpr int kInstall = 1001;
constexpr int kExit = 1002;
constexpr int kSetTime = 1025;
// Firmware status line.
constexpr int kStatus = 1184;

// The fields that editing unlocks, in the order they are switched.
constexpr int kEditableFields[] = {
    kUnitName,
    kModelNo,
    kSerialNo,
    kSiteId,
    kTagNo,
    kCtPrimary[0],
    kCtSecondary[0],
    kCtPrimary[1],
    kCtSecondary[1],
    kCtPrimary[2],
    kCtSecondary[2],
    kCtPrimary[3],
    kCtSecondary[3],
    kCtPrimary[4],
    kCtSecondary[4],
    kKva,
    kVolts,
    kOverVoltage,
    kUnderVoltage,
    kPhaseOverCurrent,
    kNeutralOverCurrent,
    kGroundOverCurrent,
    kFrequencyDeviation,
    kVoltageThd,
    kHysteresis,
    kAlarmName[0],
    kAlarmName[1],
    kAlarmName[2],
    kAlarmName[3],
    kAlarmName[4],
};

} // namespace ConfigIds

} // namespace tpz_config
