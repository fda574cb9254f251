#pragma once

#include <cstdint>
#include <string>

// The first schema whose units report a version text instead of a build number.
constexpr uint16_t kVersionTextSchema = 5;

// How the tools name an attached unit's firmware: units below schema 5
// report a build number, later ones a version text. The label (the About
// boxes' "Firmware Ver: ", or none where the box has its own caption)
// stands before either; a unit not connected is "Not Connected".
std::string FirmwareText(bool connected, uint16_t schema, uint16_t build, const std::string& version,
                         const std::string& label);
