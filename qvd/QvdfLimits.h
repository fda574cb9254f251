#pragma once

// Sizes of the QVDF configuration tables (schemas 4 and 5) and the values
// with a fixed meaning in them.
constexpr int kMaxBreakers = 84;           // breaker records per panel
constexpr int kMaxSubfeeds = 16;           // subfeed records per panel
constexpr int kPanelPositions = 84;        // panel positions 1..84
constexpr int kAuxPositions = 16;          // auxiliary positions 1..16
constexpr int kCtCount = 118;              // CT records of the unit
constexpr int kCtsPerPanel = 59;           // 0..58 panel A's set, 59..117 panel B's
constexpr unsigned kNoCt = 127;            // CT field value: the signal has no CT
constexpr int kBreakerPoles = 3;           // CT words of a breaker
constexpr int kSubfeedSignals = 6;         // CT words of a subfeed: X, Y, Z, N, G, G2
constexpr int kConfigFileCapacity = 64000; // a file's payload stays below this
