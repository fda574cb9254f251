/*
 * Gives fixed numbers to the main dialog's controls and to its two templates. BasicDlgTemplate.cpp
 * places each control under its id in both layouts, and the dialog code enables, protects, focuses
 * and binds controls by the same values. Each "Shadow" id is a hidden display-only edit placed
 * exactly over the drop-down list named before it. The unit type, panel and view ids come in pairs
 * that the layout groups as radio buttons. Only kSmallTemplate selects the small layout; any other
 * template id gets the large one.
 */
#pragma once

namespace qvdf_config {

// Control ids of the main dialog (templates 171 and 172).
namespace BasicDlgIds {
// The hidden placeholder and the owner-drawn map share one rectangle at the top left of the
// dialog.
constexpr int kMapPlaceholder = 1000;
constexpr int kMap = 1001;
constexpr int kPanelA = 1002;
constexpr int kPanelB = 1003;
constexpr int kPanelBreakers = 1004;
constexpr int kAuxiliaryBreakers = 1005;
constexpr int kUnitTypeZy = 1082;
constexpr int kUnitTypeOther = 1083;

constexpr int kUnitName = 1022;
constexpr int kUnitAddress = 1066;
constexpr int kProtocol = 1076;
constexpr int kProtocolShadow = 1077;
constexpr int kBaud = 1069;
constexpr int kBaudShadow = 1067;
constexpr int kParity = 1070;
constexpr int kParityShadow = 1068;
constexpr int kEditUnit = 1032;
constexpr int kCancelUnit = 1038;
constexpr int kApplyUnit = 1039;

constexpr int kPanelName = 1044;
constexpr int kPanelPassword = 1046;
constexpr int kEditPanel = 1036;
constexpr int kCancelPanel = 1040;
constexpr int kApplyPanel = 1041;

constexpr int kBreakerName = 1026;
constexpr int kPosition = 1029;
constexpr int kPositionLabel = 1054;
constexpr int kPoles = 1031;
constexpr int kRating = 1047;
constexpr int kOcAlarm = 1049;
constexpr int kOcWarning = 1052;
constexpr int kUcAlarm = 1057;
constexpr int kUcLabel = 1035;
constexpr int kUcUnit = 1050;
constexpr int kNeutralAlarm = 1058;
constexpr int kNeutralLabel = 1045;
constexpr int kNeutralUnit = 1051;
constexpr int kGroundAlarm = 1065;
constexpr int kGroundLabel = 1048;
constexpr int kGroundUnit = 1053;
constexpr int kHysteresis = 1063;
constexpr int kEditBreaker = 1037;
constexpr int kCancelBreaker = 1042;
constexpr int kApplyBreaker = 1043;

constexpr int kLoadFromFile = 1027;
constexpr int kInstallToUnit = 1074;
constexpr int kSaveToFile = 1028;
constexpr int kExit = 1025;
constexpr int kStatusLine = 1064;

// These are also the Layout ids passed to DialogTemplate, so the dialog keeps the number it was
// asked for.
constexpr int kLargeTemplate = 171;
constexpr int kSmallTemplate = 172;
} // namespace BasicDlgIds

} // namespace qvdf_config
