#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct QvdfConfig;
struct SubfeedConfig;

namespace qvdf_config {

// Adding and deleting breakers and subfeeds of one panel of a configuration,
// with the CT numbering of the unit's interface boards. Nothing here asks
// the user: a caller confirms deletes and shows the texts returned.

// The outcome of an add: the new record's index, or -1 with message saying
// why nothing changed. An add is followed by the automatic correction of
// the whole configuration, which is kept and not reported.
struct AddResult {
    int index = -1;
    std::string message;
    bool Added() const { return index >= 0; }
};

// The CT of pole j of a breaker whose first position index is d on panel
// (0 A, 1 B). May lie outside the CT table for positions outside the panel.
unsigned BreakerPoleCt(const QvdfConfig& config, int panel, int d, int j);

// Adds a breaker of poles 1..3 at position index d, shown with slot number
// slotNumber, keeping the records in slot order. Refuses a large panel whose
// unit type is unknown, a full table, a run outside the panel or over
// another record, and a CT outside the table or already in use.
AddResult AddBreaker(QvdfConfig& config, int panel, unsigned slotNumber, int poles, int d);

// Remove record index; its CTs are freed (VoltageIndex 7). False when the
// index is not in use.
bool DeleteBreaker(QvdfConfig& config, int panel, int index);
bool DeleteSubfeed(QvdfConfig& config, int panel, int index);

// The subfeed kind 0..9 of a panel's main board (9: no subfeeds).
int UnitKind(const QvdfConfig& config, int panel);
// The five CTs (X, Y, Z, N, G) of subfeed group 0..18.
const std::array<uint16_t, 5>& SubfeedCtGroup(int group);
bool SubfeedGroupAllowed(int kind, int group);
bool IsCtGroupFree(const QvdfConfig& config, int group);
bool CanAddSubfeed(const QvdfConfig& config, int panel);

// The choice the "Add Subfeed" dialog offers: radio i stands for groups[i]
// and is enabled when bit i of mask is set (its group is free).
struct SubfeedOffer {
    int kind = 9;
    std::vector<int> groups;
    uint32_t mask = 0;
};
SubfeedOffer OfferSubfeeds(const QvdfConfig& config, int panel);

// Rating of size index 0..3; 0 for any other index.
unsigned SubfeedSizeRating(int size);

// Adds a subfeed for radio choice and size index on a free place: placement
// SubfeedConfig::kInPanel at position index d, or kAuxiliary at auxiliary
// position d. Every check runs before the group's CT records are set up, so
// a refused add changes nothing.
AddResult AddSubfeed(QvdfConfig& config, int panel, int placement, int d, int choice, int size);

// Stores a subfeed record in order of placement and position; -1 when the
// table is full.
int InsertSubfeed(QvdfConfig& config, int panel, const SubfeedConfig& record);

} // namespace qvdf_config
