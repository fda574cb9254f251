#pragma once

#include "ReadingsText.h"

#include <vector>

namespace tpz_monitor {

// Where the main window shows each readings text: the field of a quantity
// and channel (as FormatReadings gives them).
int ReadingFieldId(Reading reading, int channel);

// Every field that shows a value the unit sent: the readings fields, the
// energy counter and the unit clock.
std::vector<int> ValueFieldIds();

} // namespace tpz_monitor
