#pragma once

#include "ColumnSamples.h"

class ListView;

namespace qvd_monitor {

// Widens each column of the list, never narrowing one, so that its title
// and every text its samples stand for (each digit any digit) show whole
// in the list's font.
void FitColumnsToSamples(ListView& list, const ColumnSamples& samples);

} // namespace qvd_monitor
