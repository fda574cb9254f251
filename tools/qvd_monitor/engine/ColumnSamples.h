#pragma once

#include <string>
#include <vector>

namespace qvd_monitor {

// The widest texts each column of the monitor's lists can show, made by the
// formatters themselves from the largest values the column holds; the
// window sizes its columns by them. Every decimal digit in a sample stands
// for any digit (see DigitVariants); hexadecimal fields come once with each
// of their letters. One list per column, column 0 first; the names in
// column 0 of the breaker and subfeed lists are sized by the names shown
// and have none.
//
// The values held: ratings and the event log's fields in their full 16
// bits, 1 to 3 poles, loads below 1000 % (ten times its rating trips any
// breaker), currents below 1,000,000 A, real power of either sign and
// apparent power below 10 MW and 10 MVA (a 4000 A feed at 1000 V carries
// 7 MVA), power factors from -1 to 1, energy below 10 GWh.
using ColumnSamples = std::vector<std::vector<std::string>>;

ColumnSamples BreakerColumnSamples();
ColumnSamples SubfeedColumnSamples();
ColumnSamples EventColumnSamples();

// The text with every decimal digit made 0, then 1, ... then 9; the text
// alone when it has no digit.
std::vector<std::string> DigitVariants(const std::string& text);

} // namespace qvd_monitor
