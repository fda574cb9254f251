#pragma once

#include <array>
#include <string>

// Texts naming the place of a CT on its panel, indexed by k = CT number
// - 59 x panel: 0..4 main feed, 5..46 modules, 47..55 large-panel CTs,
// 56..58 spares, 59 "Not Configured".
constexpr int kCtPositionNameCount = 60;
const std::array<std::string, kCtPositionNameCount>& CtPositionNames();
