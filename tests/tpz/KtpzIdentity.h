#pragma once

#include "SimKtpz.h"

#include <cstdint>
#include <ostream>

// What a unit on the line says it is, and what a TPZ tool tells the user
// when it will not attach: from schema 5 on the unit answers with a
// version text, before that with a firmware name and a hardware type.
struct KtpzIdentity {
    const char* name;
    uint16_t schema;
    const char* identity;
    uint16_t hardwareType;
    const char* message;
    int identityRefusals = 0; // identity requests the unit refuses first
};

inline void PrintTo(const KtpzIdentity& id, std::ostream* os) { *os << id.name; }

// Makes the simulated unit answer with this identity (at a build a KTPZ
// could have).
inline void PresentAs(SimKtpz& unit, const KtpzIdentity& id)
{
    unit.SetSchemaVersion(id.schema);
    if (id.schema >= 5)
        unit.SetFirmwareVersion(id.identity);
    else
        unit.SetFirmwareInfo(id.identity, 40, id.hardwareType);
}

// Units of other kinds, which both TPZ tools refuse in the same words.
inline const KtpzIdentity kForeignUnits[] = {
    {"QvdfVersionText", 5, "QVDF V05", 0,
     "The attached device has an unknown hardware type: QVDF V05\n\nThis tool only works with KTPZ"},
    {"LowerCaseKtpzVersionText", 5, "ktpz v05", 0,
     "The attached device has an unknown hardware type: ktpz v05\n\nThis tool only works with KTPZ"},
    {"HardwareTypeOfAnotherKind", 4, "QVDF", 9,
     "The attached device has an unknown hardware type: 9\n\nThis tool only works with KTPZ"},
};
