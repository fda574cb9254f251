/*
 * Copies the store's "COM<n>" settings into the port table as overrides, one for each port number
 * in the table's range.
 */
#include "ComPortSettings.h"

#include "ComPortTable.h"
#include "SettingsStore.h"

namespace ComPortSettings {

int Apply(const SettingsStore& store)
{
    // Cleared first, so a setting removed since the last call leaves no override behind.
    ComPortTable::ClearOverrides();
    int count = 0;
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n) {
        std::string path = store.Get(kKeyPrefix + std::to_string(n));
        if (path.empty())
            continue;
        ComPortTable::SetOverride(n, path);
        ++count;
    }
    return count;
}

} // namespace ComPortSettings
