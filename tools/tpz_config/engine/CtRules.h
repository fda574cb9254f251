#pragma once

#include <cstdint>

namespace tpz_config {

// The rating rules of a KTPZ unit: nominal current, auto-zero currents and
// the standard CTs for a kVA and voltage combination.
namespace CtRules {

// Index of the ground CT (the order is X, Y, Z, neutral, ground).
constexpr int kGround = 4;
constexpr int kCtCount = 5;
constexpr int kGroundStandardPrimary = 100;
constexpr float kGroundAutoZero = 0.25f;
// The largest auto-zero current the unit takes, amperes.
constexpr float kMaxAutoZero = 1000.0f;
// The largest nominal current whose auto-zero currents the unit takes: the
// neutral's 1.75 % of it stays within kMaxAutoZero.
constexpr double kMaxNominalCurrent = 57142.0;

// (kVA x 1000) / ((volts / 1.732) x 3) in floating point, not truncated;
// infinite for volts 0, not a number for both 0.
double NominalCurrentExact(unsigned kva, unsigned volts);
// The nominal current as the unit stores it: truncated toward zero, low 16
// bits; 0 when the exact value is not finite or does not fit a signed
// 32-bit integer.
uint16_t NominalCurrent(unsigned kva, unsigned volts);
// True when the nominal current, truncated as the unit stores it, is within
// kMaxNominalCurrent, or when it is not finite (volts 0: stored as 0).
bool NominalCurrentFits(unsigned kva, unsigned volts);
// X, Y and Z: 1 % of the nominal current; neutral: 1.75 %; ground: 0.25 A.
void AutoZeroCurrents(uint16_t nominalCurrent, float (&autoZero)[kCtCount]);
// The standard CT primary (amperes, secondary 1) of the phase and neutral
// CTs for the voltage and kVA; the kVA limits are inclusive.
int StandardCTRating(int volts, int kva);
// The standard ground over-current alarm in amperes for the kVA.
unsigned StandardGroundOverCurrent(unsigned kva);

} // namespace CtRules

} // namespace tpz_config
