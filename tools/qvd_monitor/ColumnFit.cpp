/*
 * For each column of the list, gathers the title and every digit variant of that column's samples,
 * then asks the list to widen the column to fit them. A column with no samples fits its title
 * only.
 */
#include "ColumnFit.h"

#include "ListView.h"

namespace qvd_monitor {

void FitColumnsToSamples(ListView& list, const ColumnSamples& samples)
{
    for (int column = 0; column < list.ColumnCount(); ++column) {
        std::vector<std::string> texts = {list.Column(column).title};
        if (size_t(column) < samples.size())
            for (const std::string& sample : samples[size_t(column)])
                for (const std::string& variant : DigitVariants(sample))
                    texts.push_back(variant);
        list.WidenColumnFor(column, texts);
    }
}

} // namespace qvd_monitor
